/*
 * Maps relative asset names to full paths under one root and reads the files there; Exists and
 * ReadAllText both go through PathOf and its checks.
 */
#include "Platform/Storage/PackagedAssets.h"

#include "Platform/Runtime/Exceptions.h"
#include "Platform/Storage/Files.h"

#include <cstdlib>

#ifndef ZIB_ASSETS_DIR
#define ZIB_ASSETS_DIR "assets"
#endif

namespace Platform {

std::string PackagedAssets::Root() {
    const char* overridden = std::getenv("ZIB_ASSETS_DIR");
    // A variable set to an empty string counts as unset.
    if (overridden && *overridden) {
        return overridden;
    }
    return ZIB_ASSETS_DIR;
}

std::string PackagedAssets::PathOf(std::string_view relativePath) {
    // The empty test must come first: front() on an empty view is undefined.
    if (relativePath.empty() || relativePath.front() == '/') {
        throw ArgumentException("An asset path is relative to the assets folder.");
    }
    std::string root = Root();
    std::string path = Files::Combine(root, relativePath);
    if (!Files::IsInside(root, path)) {
        throw ArgumentException("An asset path must stay inside the assets folder.");
    }
    return path;
}

bool PackagedAssets::Exists(std::string_view relativePath) {
    try {
        return Files::Exists(PathOf(relativePath));
    } catch (const ArgumentException&) {
        // A path PathOf rejects counts as absent here, while ReadAllText lets the exception out.
        return false;
    }
}

std::string PackagedAssets::ReadAllText(std::string_view relativePath) {
    return Files::ReadAllText(PathOf(relativePath));
}

} // namespace Platform
