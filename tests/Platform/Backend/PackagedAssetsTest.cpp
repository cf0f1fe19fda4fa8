/*
 * Tests that packaged files are found by relative path, that a missing file and a path leading out
 * of the folder are refused, and that ZIB_ASSETS_DIR moves the root.
 */
#include "Platform/Storage/PackagedAssets.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Storage/Files.h"
#include "Support/TempDataFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using Platform::PackagedAssets;

TEST(PackagedAssetsTest, ReadsTheBackendFixturesInPlace) {
    EXPECT_TRUE(PackagedAssets::Exists("backend/appsettings.json"));
    EXPECT_FALSE(PackagedAssets::ReadAllText("backend/appsettings.json").empty());
    EXPECT_FALSE(PackagedAssets::Exists("backend/missing.json"));
    EXPECT_THROW(PackagedAssets::ReadAllText("backend/missing.json"), Platform::IOException);
}

TEST(PackagedAssetsTest, PathsStayInsideTheAssetsFolder) {
    // The second path starts inside the folder and climbs out later, so looking at the beginning
    // alone would not catch it. PathOf throws for these, while Exists answers false.
    for (const char* bad : {"../CMakeLists.txt", "backend/../../CMakeLists.txt", "/etc/passwd", ""}) {
        EXPECT_THROW(PackagedAssets::PathOf(bad), Platform::ArgumentException) << bad;
        EXPECT_FALSE(PackagedAssets::Exists(bad)) << bad;
    }
}

TEST(PackagedAssetsTest, TheEnvironmentCanPointElsewhere) {
    TestSupport::TempDataFolder folder;
    Platform::Files::WriteAllText(Platform::Files::Combine(folder.Path(), "x.txt"), "other");
    const char* set = std::getenv("ZIB_ASSETS_DIR");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    std::string previous = set ? set : "";
    ::setenv("ZIB_ASSETS_DIR", folder.Path().c_str(), 1);
    EXPECT_EQ(PackagedAssets::Root(), folder.Path());
    EXPECT_EQ(PackagedAssets::ReadAllText("x.txt"), "other");
    // Later tests in this process need the old root. A variable that was not set is removed, not
    // set to an empty value.
    if (set) {
        ::setenv("ZIB_ASSETS_DIR", previous.c_str(), 1);
    } else {
        ::unsetenv("ZIB_ASSETS_DIR");
    }
}

} // namespace
