/*
 * Runs the theme manager, the built-in levels and the level data manager together against a local
 * backend, and checks which themes and levels the game ends up with. StartGame brings the three up
 * in order of dependence, and the tests then ask for levels over the event bus and compare their
 * boards with those read straight from the built-in data. Server answers and the saved record must
 * be set before StartGame, because the managers read them while starting.
 */
#include "ThemeManagerFixture.h"

#include "Platform/Backend/BackendServer.h"
#include "Platform/Json/JsonSerializer.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelDataManager.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelDataManagerLocal.h"

#include <optional>

using namespace ThemeTests;
using Platform::LogType;
using Platform::Value;
using ZiBPlatform::Managers::LevelData;
using ZiBPlatform::Managers::LevelDataManager;
using ZiBPlatform::Managers::LevelDataManagerLocal;
using LevelRoutes = Platform::Backend::BackendRoutes;
using ThemeRoutes = Platform::Backend::ThemeRoutes;

namespace {

// The theme manager, the built-in levels and the level data manager as the game runs them, against the
// backend stand-in with its own fixtures: the theme list from the backend, the level pages for its start
// theme.
class ThemeManagerEndToEndTest : public ThemeManagerFixture {
protected:
    // The base set-up comes first because it creates the record and prepares the bus these answers
    // use. The level is read from the record at each request, so later changes are seen.
    void SetUp() override {
        ThemeManagerFixture::SetUp();
        Answer(CoreEvents::Game::Request_CurrentGameLevel, [this] { return Value(record->CurrentLevel); });
        Answer(ZiBPlatformEvents::Game::Request_GetIsFullTestModeActive, [] { return Value(false); });
        Answer(ZiBPlatformEvents::Game::Request_GetReplayModeStateChanged, [] { return Value(false); });
    }

    // The level data manager goes first, since it depends on the other two; the base then disposes
    // the theme manager and stops the server. The null checks cover a test that ended before
    // StartGame had built everything.
    void TearDown() override {
        if (levels) {
            levels->Dispose();
            levels.reset();
        }
        if (local) {
            local->Dispose();
            local.reset();
        }
        ThemeManagerFixture::TearDown();
    }

    // The three managers started in the engine's order, each once the one it waits for is live.
    void StartGame() {
        // Live before the theme manager starts, so that the level swaps fired during that start
        // find their listener.
        local = std::make_shared<LevelDataManagerLocal>();
        local->StartInitializing();
        StartAndComplete();
        levels = std::make_shared<LevelDataManager>();
        levels->DependsOn({manager, local});
        levels->StartInitializing();
        // Waits for idle as well as initialized, so that the tests look at the manager with its
        // loading work at rest.
        ASSERT_TRUE(Pump([this] { return levels->IsInitialized() && levels->IsIdle(); })) << Log().Dump();
    }

    std::optional<LevelData> Level(int number) {
        auto answer = Bus().AsyncRequest(ZiBPlatformEvents::LevelManager::Request_LevelDataFromIndex,
                                         Platform::Args::Of(number));
        // A fatal assertion cannot be used in a function that returns a value, so a timeout is
        // only recorded here. An answer that holds no level gives nullopt.
        EXPECT_TRUE(Pump([&answer] { return answer.IsCompleted(); })) << Log().Dump();
        const Value value = answer.Result();
        if (const auto* level = value.Peek<LevelData>()) {
            return *level;
        }
        return std::nullopt;
    }

    // Reads past the level data manager. Comparing serialized text covers the boards as a whole,
    // and "(none)" cannot equal any JSON.
    std::string BuiltInBoards(int number) {
        auto read = local->GetLevelDataFromIndex(number);
        EXPECT_TRUE(Pump([&read] { return read.IsCompleted(); }));
        const auto level = read.Result();
        return level ? Platform::JsonSerializer::Serialize(level->Gameboards) : std::string("(none)");
    }

    std::shared_ptr<LevelDataManagerLocal> local;
    std::shared_ptr<LevelDataManager> levels;
};

TEST_F(ThemeManagerEndToEndTest, TheBackendsThemesStartInLondonAndItsPagesAreTheBuiltInLevels) {
    StartGame();
    EXPECT_EQ(1, server.RequestCount(ThemeRoutes::Themes));
    EXPECT_EQ("london", KeyOf(manager->StartTheme()));
    EXPECT_EQ("london", KeyOf(manager->CurrentTheme()));
    EXPECT_EQ("sprite:theme_london_lobbyBG",
              Ask<std::string>(ZiBPlatformEvents::Theme::Request_CurrentLobbyBG));
    // The packaged themes start in London too, so the checks above cannot tell the sources apart;
    // the missing error shows that the list came from the backend.
    EXPECT_FALSE(Log().Contains(LogType::Error, "the packaged themes are used")) << Log().Dump();
    EXPECT_NE(std::string::npos,
              server.LastQueryString(LevelRoutes::LevelSettings).find("userStartTheme=london"));

    for (const int number : {1, 2, 5}) {
        SCOPED_TRACE(number);
        const auto level = Level(number);
        ASSERT_TRUE(level);
        EXPECT_EQ(number, level->LevelNumber);
        EXPECT_EQ(BuiltInBoards(number), Platform::JsonSerializer::Serialize(level->Gameboards));
    }
    EXPECT_FALSE(Log().Contains(LogType::Error, "using Fallback"))
        << "the pages served them: " << Log().Dump();
}

TEST_F(ThemeManagerEndToEndTest, WithTheBackendDownTheGameStartsOnThePackagedThemesAndBuiltInLevels) {
    server.ForceStatus(ThemeRoutes::Themes, 503);
    server.ForceStatus(LevelRoutes::LevelSettings, 503);
    StartGame();
    EXPECT_TRUE(Log().Contains(LogType::Error, "the packaged themes are used")) << Log().Dump();
    EXPECT_EQ(9u, manager->Themes().size());
    EXPECT_EQ("london", KeyOf(manager->StartTheme()));
    const auto level = Level(1);
    ASSERT_TRUE(level);
    EXPECT_EQ(BuiltInBoards(1), Platform::JsonSerializer::Serialize(level->Gameboards));
    // Falling back is not a failure: no manager may report one when both routes answer 503.
    EXPECT_TRUE(failures.empty());
}

TEST_F(ThemeManagerEndToEndTest, AnotherStartThemeGetsNoPagesSoTheBuiltInLevelsFollowItsSwaps) {
    // Written with a capital, yet the start theme is expected under the key "paris".
    record->OverrideSThmI = "Paris";
    StartGame();
    EXPECT_EQ("paris", KeyOf(manager->StartTheme()));
    EXPECT_NE(std::string::npos,
              server.LastQueryString(LevelRoutes::LevelSettings).find("userStartTheme=paris"));
    // The packaged themes mark levels 2 and 4 of each theme: Paris's move to the front.
    EXPECT_EQ((std::vector<Swap>{{2, 12, -1}, {4, 14, -1}}), swaps);
    int swappedTo = 0;
    int swappedPuzzle = 0;
    // Level 2 now stands for 12, matching the first recorded swap, which shows that the event
    // reached the built-in levels.
    ASSERT_TRUE(local->CheckIfLevelWasSwapped(2, swappedTo, swappedPuzzle));
    EXPECT_EQ(12, swappedTo);
    const auto level = Level(2);
    ASSERT_TRUE(level);
    EXPECT_EQ(BuiltInBoards(2), Platform::JsonSerializer::Serialize(level->Gameboards));
}

} // namespace
