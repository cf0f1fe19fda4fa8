#pragma once

#include "Core/Managers/Assets/AssetBundleDownloadPriorities.h"
#include "Platform/Content/ContentCatalogue.h"

#include <memory>

namespace VIDazedize::Managers::Assets {

// One registered catalogue with the priority of the download passes that cover it.
struct PrioritisedResourceLocator {
    PrioritisedResourceLocator(std::shared_ptr<const Platform::Content::Catalogue> resourceLocator,
                               AssetBundleDownloadPriorities loadingPriority)
        : ResourceLocator(std::move(resourceLocator)), LoadingPriority(loadingPriority) {}

    std::shared_ptr<const Platform::Content::Catalogue> ResourceLocator;
    AssetBundleDownloadPriorities LoadingPriority;
    // A locator with the flag set is left out of size and download passes; nothing sets it.
    bool IsLoaded = false;
};

} // namespace VIDazedize::Managers::Assets
