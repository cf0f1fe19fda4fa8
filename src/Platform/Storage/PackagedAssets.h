#pragma once

#include <string>
#include <string_view>

namespace Platform {

// The packaged, read-only assets (the assets/ folder). They are read in place: the root is the source
// tree's assets folder unless $ZIB_ASSETS_DIR names another one.
class PackagedAssets {
public:
    static std::string Root();
    // The full path of an asset given relative to the root. Throws ArgumentException for an absolute path or
    // one that leaves the root.
    static std::string PathOf(std::string_view relativePath);
    static bool Exists(std::string_view relativePath);
    // The asset's text; IOException (FileNotFoundException) when it is missing.
    static std::string ReadAllText(std::string_view relativePath);
};

} // namespace Platform
