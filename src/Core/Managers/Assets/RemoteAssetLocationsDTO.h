#pragma once

#include "Platform/Json/JsonFieldMacros.h"
#include "Platform/Json/JsonSerializer.h"

#include <string>

namespace VIDazedize {

// One location of remote asset content, as the backend lists them for the remote asset service; JSON
// member names are the field names.
struct RemoteAssetLocationDTO {
    bool IsDeleted = false;
    std::string Library;
    std::string Tag;
    std::string Version;
    // The catalogue file's path, relative to its bucket's base address.
    std::string URL;
    // 0 core content, 1 delayed.
    int LoadingPriority = 1;

    JSON_FIELDS(RemoteAssetLocationDTO, IsDeleted, Library, Tag, Version, URL, LoadingPriority)
};

} // namespace VIDazedize
