/*
 * Checks that the number of levels kept in memory, when sent by the server, is brought into its
 * allowed range, and that text which is not a number leaves the default.
 */
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Core/Settings/ServerAppSettings.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using VIDazedize::Settings::AppSettingsObject;
using VIDazedize::Settings::LevelDataSettingsBase;
using VIDazedize::Settings::ServerAppSettings;

namespace {

// Builds a server holding one category with one key, so each case passes through the same reading
// code as real settings.
LevelDataSettingsBase Read(const std::string& key, const std::string& value) {
    AppSettingsObject category;
    category.CategoryName = "LevelDataSettings";
    category.AppSettings.push_back({key, value, {}});
    ServerAppSettings server;
    server.Initialize({category});
    return LevelDataSettingsBase(server);
}

TEST(LevelDataSettingsBaseTest, TheLevelWindowFromTheServerIsClampedIntoItsRange) {
    struct Case {
        const char* value;
        int read;
    };
    // Values beyond either end move to the nearest limit: 51 gives the highest and 0 the lowest,
    // while 50 and 1 pass unchanged. The two extremes of int show that clamping does not overflow.
    const std::vector<Case> cases = {
        {"3", 3},
        {"2147483647", LevelDataSettingsBase::MinMemoryLoadedLevelsCountHighest},
        {"51", LevelDataSettingsBase::MinMemoryLoadedLevelsCountHighest},
        {"50", 50},
        {"1", 1},
        {"0", LevelDataSettingsBase::MinMemoryLoadedLevelsCountLowest},
        {"-2147483648", LevelDataSettingsBase::MinMemoryLoadedLevelsCountLowest},
        {"not a number", LevelDataSettingsBase().MinMemoryLoadedLevelsCount},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.read, Read("MinMemoryLoadedLevelsCount", c.value).MinMemoryLoadedLevelsCount) << c.value;
    }
}

} // namespace
