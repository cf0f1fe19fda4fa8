#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "TGDataAccess/Models/BaseModelWithId.h"
#include "TGDataAccess/Models/Platform.h"

#include <string>

namespace TGDataAccess::Models {

// When a content bundle is downloaded: with the core content at start-up, or later in the background.
enum class AssetBundleDownloadPriorities : int { Core = 0, Delayed = 1 };
JSON_ENUM(AssetBundleDownloadPriorities, Core, Delayed)

// A content bundle as the backend lists it. The client carries the record; its own remote content
// locations use a record of their own.
struct AssetBundleVersion : BaseModelWithId {
    std::string Library;
    std::string Tag;
    std::string Version;
    std::string Url;
    Models::Platform Platform{};
    AssetBundleDownloadPriorities LoadingPriority = AssetBundleDownloadPriorities::Core;

    JSON_RECORD_DERIVED(AssetBundleVersion, BaseModelWithId, Library, Tag, Version, Url, Platform,
                        LoadingPriority)
};

} // namespace TGDataAccess::Models
