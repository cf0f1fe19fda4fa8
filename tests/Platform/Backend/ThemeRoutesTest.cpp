/*
 * Checks that the backend serves the same themes and levels as the packaged assets. ThemeRoutes
 * loads the theme list and fills the built-in levels into a level settings text, which
 * LevelSettingsFixture then parses and pages. The first tests compare each step with the asset
 * files directly. The route tests ask a running backend for the same data over HTTP, with its
 * token check and hooks. Load comes before WithStartThemeLevels wherever a test uses ThemeRoutes
 * itself.
 */
#include "BackendRouteFixture.h"

#include "Platform/Backend/BackendServer.h"
#include "Platform/Backend/LevelSettingsFixture.h"
#include "Platform/Backend/ThemeRoutes.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Storage/PackagedAssets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Platform::PackagedAssets;
using Platform::WebRequest;
using Platform::Backend::BackendRoutes;
using Platform::Backend::LevelSettingsFixture;
using Platform::Backend::ThemeRoutes;

namespace {

nlohmann::json Packaged(const char* path) {
    return nlohmann::json::parse(PackagedAssets::ReadAllText(path));
}

TEST(ThemeRoutesFixtureTest, TheBackendsThemesAreTheGamesPackagedThemes) {
    const auto themes = Packaged(ThemeRoutes::FixturePath);
    // Compares parsed values, so the two files may differ in spacing and in the order of members,
    // but not in the order of themes.
    EXPECT_EQ(Packaged("Themes/themes.json"), themes);
    ASSERT_EQ(9u, themes.size());
    EXPECT_EQ("london", themes[0].at("Key"));
    int levels = 0;
    for (const auto& theme : themes) {
        EXPECT_EQ(10, theme.at("LevelCount"));
        levels += theme.at("LevelCount").get<int>();
    }
    int builtIn = 0;
    // Counts upwards until the first number without a file, so a gap would end the count early.
    // Nine themes of ten levels need Level1 to Level90.
    while (PackagedAssets::Exists("LevelData/Level" + std::to_string(builtIn + 1) + ".json")) {
        ++builtIn;
    }
    EXPECT_EQ(builtIn, levels) << "the themes cover the built-in levels";
}

TEST(ThemeRoutesFixtureTest, TheFirstThemePagesTheBuiltInLevelsAndTheOthersNone) {
    ThemeRoutes routes;
    routes.Load();
    // The input covers three cases: "paris" brings a level of its own and keeps it, "Other" is
    // listed empty and stays empty, and the themes it does not mention are added. Of those,
    // "london", the first in the theme list, gets all the built-in levels and "rome" an empty
    // list.
    const auto fixture = nlohmann::json::parse(
        routes.WithStartThemeLevels(R"({"Levels":[],"Themes":{"paris":[{"LevelNumber":7}],"Other":[]}})"));
    const auto& themes = fixture.at("Themes");
    EXPECT_EQ(1u, themes.at("paris").size()) << "a start theme the fixture lists keeps its levels";
    EXPECT_TRUE(themes.at("Other").empty());
    EXPECT_TRUE(themes.at("rome").empty());
    const auto& london = themes.at("london");
    ASSERT_EQ(90u, london.size());
    for (size_t i = 0; i < london.size(); ++i) {
        EXPECT_EQ(static_cast<int>(i) + 1, london[i].at("LevelNumber"));
    }
    // A level's boards travel as text, each the built-in board as it is.
    const auto builtIn = Packaged("LevelData/Level21.json");
    // Index 20 holds level 21, since the list starts at level 1.
    const auto& puzzles = london[20].at("ZIBPuzzlesSettings");
    ASSERT_EQ(builtIn.at("Gameboards").size(), puzzles.size());
    // PuzzleData is a string holding JSON, so it is parsed before the comparison. InLevelIndex
    // counts from 0.
    for (size_t i = 0; i < puzzles.size(); ++i) {
        EXPECT_EQ(builtIn["Gameboards"][i],
                  nlohmann::json::parse(puzzles[i].at("PuzzleData").get<std::string>()));
        EXPECT_EQ(builtIn["Gameboards"][i].at("AllowedTime"), puzzles[i].at("AllowedTime"));
        EXPECT_EQ(static_cast<int>(i), puzzles[i].at("InLevelIndex"));
    }
    // What the level route makes of it.
    const auto levels = LevelSettingsFixture::Parse(fixture.dump());
    // Filled in by hand without ReadQuery, so the page size stays at the default of the type. From
    // level 89 of 90 two levels are left, 89 and 90.
    LevelSettingsFixture::Query query;
    query.userVersion = Platform::Version("1.0.0");
    query.userStartTheme = "london";
    query.userCurrentLevel = 89;
    EXPECT_EQ(2u, nlohmann::json::parse(levels.Page(query)).size());
    // The empty list added for "rome" counts as its own list, so the page is empty.
    query.userStartTheme = "rome";
    EXPECT_TRUE(nlohmann::json::parse(levels.Page(query)).empty());

    // Both the root and Themes must be objects.
    EXPECT_THROW(routes.WithStartThemeLevels("[]"), Platform::ArgumentException);
    EXPECT_THROW(routes.WithStartThemeLevels(R"({"Themes":[]})"), Platform::ArgumentException);
}

// Whatever start theme the stand-in pages levels for, each level is the packaged one: as many puzzles, each
// with the packaged board, time and difficulty, so a level plays the same whichever path served it.
TEST(ThemeRoutesFixtureTest, TheStandInsLevelsAreThePackagedLevelsForEveryStartTheme) {
    ThemeRoutes routes;
    routes.Load();
    const auto levels = LevelSettingsFixture::Parse(
        routes.WithStartThemeLevels(PackagedAssets::ReadAllText("backend/levelsettings.json")));
    for (const char* startTheme : {"london", "Default", ""}) {
        SCOPED_TRACE(startTheme);
        LevelSettingsFixture::Query query;
        query.userVersion = Platform::Version("1.0.0");
        query.userStartTheme = startTheme;
        query.pageSize = LevelSettingsFixture::MaxPageSize;
        // Counts the levels served so far for this start theme and so gives the start of the next
        // page: after level n the loop asks from n + 1. An empty page ends it, and the limit of
        // ten pages keeps it finite if levels were ever repeated.
        int number = 0;
        for (int page = 0; page < 10; ++page) {
            query.userCurrentLevel = number + 1;
            const auto served = nlohmann::json::parse(levels.Page(query));
            if (served.empty()) {
                break;
            }
            for (const auto& level : served) {
                ++number;
                // Stops at the first level out of order, since number also selects the packaged
                // file to compare with.
                ASSERT_EQ(number, level.at("LevelNumber"));
                const auto builtIn = Packaged(("LevelData/Level" + std::to_string(number) + ".json").c_str());
                const auto& boards = builtIn.at("Gameboards");
                const auto& puzzles = level.at("ZIBPuzzlesSettings");
                ASSERT_EQ(boards.size(), puzzles.size()) << "level " << number;
                for (size_t i = 0; i < puzzles.size(); ++i) {
                    // Both sides fall back to -1, so a field missing from the board must be
                    // missing from the puzzle too, or be -1 there.
                    EXPECT_EQ(boards[i].value("AllowedTime", -1.0), puzzles[i].value("AllowedTime", -1.0))
                        << "level " << number;
                    EXPECT_EQ(boards[i].value("PuzzleDifficulty", -1.0),
                              puzzles[i].value("PuzzleDifficulty", -1.0));
                    EXPECT_EQ(boards[i],
                              nlohmann::json::parse(puzzles[i].at("PuzzleData").get<std::string>()));
                }
            }
        }
        // The last level served must have a file and the next number must not. This catches a list
        // that ends too early, which the loop above would accept.
        EXPECT_TRUE(PackagedAssets::Exists("LevelData/Level" + std::to_string(number) + ".json"));
        EXPECT_FALSE(PackagedAssets::Exists("LevelData/Level" + std::to_string(number + 1) + ".json"))
            << "every packaged level is served: " << number;
    }
}

class ThemeRouteTest : public BackendTests::BackendRouteFixture {
protected:
    // Takes the whole path with its query, because the tests below ask two different routes.
    std::shared_ptr<WebRequest> Get(const std::string& pathAndQuery, bool withToken = true) {
        return GetPath(pathAndQuery, withToken);
    }
};

TEST_F(ThemeRouteTest, ServesTheThemeListToAPlayerWithAToken) {
    const std::string path = "/be/appsetting/zib/theme?userVersion=1.0.0";
    EXPECT_EQ(401, Get(path, false)->responseCode());
    auto answer = Get(path);
    ASSERT_EQ(200, answer->responseCode()) << answer->error();
    EXPECT_EQ("application/json", answer->GetResponseHeader("Content-Type"));
    EXPECT_EQ(Packaged("Themes/themes.json"), nlohmann::json::parse(answer->text()));
    EXPECT_EQ("player-1", backend.LastUserId(ThemeRoutes::Themes));
    EXPECT_EQ(400, Get("/be/appsetting/zib/theme")->responseCode()) << "the version is required";

    // The set answer is still there when the status is forced, and the 500 wins over it.
    // ResetHooks must clear both, or the last check would get "[]" or another 500.
    backend.Themes().SetResponse("[]");
    EXPECT_EQ("[]", Get(path)->text());
    backend.ForceStatus(ThemeRoutes::Themes, 500);
    EXPECT_EQ(500, Get(path)->responseCode());
    backend.ResetHooks();
    EXPECT_EQ(Packaged("Themes/themes.json"), nlohmann::json::parse(Get(path)->text()));
}

TEST_F(ThemeRouteTest, TheLevelRoutePagesTheBuiltInLevelsForTheFirstThemesKey) {
    auto page =
        Get("/be/zib/levelsettings?userVersion=1.0.0&userStartTheme=london&userCurrentLevel=1&pageSize=3");
    ASSERT_EQ(200, page->responseCode());
    const auto levels = nlohmann::json::parse(page->text());
    ASSERT_EQ(3u, levels.size());
    EXPECT_EQ(
        Packaged("LevelData/Level1.json").at("Gameboards")[0],
        nlohmann::json::parse(levels[0].at("ZIBPuzzlesSettings")[0].at("PuzzleData").get<std::string>()));
    // A start theme no theme names pages the same packaged levels.
    auto other =
        Get("/be/zib/levelsettings?userVersion=1.0.0&userStartTheme=Default&userCurrentLevel=1&pageSize=1");
    // Compares the whole level, not just its number, so the levels under "london" and "Default"
    // must agree in every field.
    EXPECT_EQ(levels[0], nlohmann::json::parse(other->text())[0]);
    // Unlike "Default", "tokyo" gets no levels. That is an empty array, not an error.
    EXPECT_EQ("[]",
              Get("/be/zib/levelsettings?userVersion=1.0.0&userStartTheme=tokyo&userCurrentLevel=1")->text());
    // One request each for "london", "Default" and "tokyo".
    EXPECT_EQ(3, backend.RequestCount(BackendRoutes::LevelSettings));
}

} // namespace
