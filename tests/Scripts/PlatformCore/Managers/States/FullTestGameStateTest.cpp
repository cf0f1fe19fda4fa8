/*
 * Runs FullTestGameState over three built-in levels and checks the order of its steps, the
 * pictures it writes and the ways it ends. The fixture forwards level requests to the local level
 * manager and notes them, writes theme, screen and end events into one journal, and collects the
 * states pushed by the walk without entering them. Tests enter the state, pump frames until a
 * condition holds, then compare the journal, the levels asked for and the files. The parameterized
 * tests at the end let loading or settings fail and expect an error and the lobby.
 */
#include "Scripts/PlatformCore/Managers/States/FullTestGameState.h"

#include "Core/Managers/UI/ScreensManager.h"
#include "Core/Managers/UI/UITestFamily.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Platform/Loop/Time.h"
#include "Platform/Render/Bitmap.h"
#include "Platform/Render/SceneDrawer.h"
#include "Platform/Render/Screen.h"
#include "Platform/Render/SpriteArt.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Storage/Files.h"
#include "Scripts/Gameplay/Art/BoardArt.h"
#include "Scripts/Gameplay/FullTestZibGameplayEngine.h"
#include "Scripts/Gameplay/FullTestZibGameplayManager.h"
#include "Scripts/Gameplay/LevelFixture.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelDataManagerLocal.h"
#include "Scripts/PlatformCore/Managers/States/GameStateTypes.h"
#include "Scripts/PlatformCore/Managers/States/LobbyState.h"
#include "Scripts/UIScripts/Screens/Gameplay/FullTestGameplayScreen.h"
#include "Scripts/UIScripts/Screens/Gameplay/FullTestGameplayScreenDTO.h"
#include "Support/TempDataFolder.h"

#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using LevelTests::CoreEvents;
using LevelTests::EventListener;
using LevelTests::Extensions;
using LevelTests::RequestHandler;
using LevelTests::ZiBPlatformEvents;
using ZiBPlatform::Gameplay::FullTestZibGameplayManager;
using ZiBPlatform::States::FullTestGameState;
using ZiBPlatform::States::GameStatePtr;
namespace Types = ZiBPlatform::States::GameStateTypes;

// The walk over the built-in levels with the real screens manager, the test screen, the test engine and
// real physics; levels come from the packaged files. The data folder sits one level down in a temp folder,
// so the screenshots land beside it in that temp folder.
class FullTestGameStateTest : public LevelTests::LevelFixture {
protected:
    // The install mode decides whether the walk writes screenshots. Editor turns them on, and the
    // failure fixture overrides this to turn them off.
    Platform::ApplicationOptions Options() const override {
        Platform::ApplicationOptions options;
        options.installMode = Platform::ApplicationInstallMode::Editor;
        return options;
    }

    void SetUp() override {
        LevelFixture::SetUp();
        dataFolder = temp.File("data");
        Platform::Files::CreateDirectory(dataFolder);
        Platform::Files::SetPersistentDataPath(dataFolder);
        // This state is static and outlives a test, so it is reset here and again in TearDown to
        // keep tests independent of their order.
        VIDazedize::UI::Managers::UIStateService::ResetForTests();
        // The pictures show the boards as the game draws them.
        ZiBPlatform::Gameplay::BoardArt::RegisterAll();
        ZiBPlatform::UI::Screens::FullTestGameplayScreen::RegisterTemplate();
        assets = std::make_unique<UITests::FakeAssets>();
        screens = std::make_shared<VIDazedize::UI::Managers::Screens::ScreensManager>();
        screens->StartInitializing();
        levelSettings = std::make_shared<VIDazedize::Settings::LevelDataSettingsBase>();
        // The walk ends after this level, which leaves its level counter at 4.
        levelSettings->LevelDataCount = 3;
        Answer<std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase>>(
            CoreEvents::VIDazedizeAppSettings::Request_GetLevelDataSettings,
            [this] { return levelSettings; });
        local = std::make_shared<ZiBPlatform::Managers::LevelDataManagerLocal>();
        local->StartInitializing();
        // Stands between the walk and the local level manager: it notes each level asked for,
        // answers the unloadable one with an empty Value, and passes the local manager's
        // asynchronous request on for the rest.
        Bus().SetRequestListener(ZiBPlatformEvents::LevelManager::Request_LevelDataFromIndex,
                                 RequestHandler([this](const Platform::ArgsPtr& args) {
                                     const int level = Extensions::GetNextArgAndDispose<int>(args);
                                     levelsAsked.push_back(level);
                                     if (level == unloadableLevel) {
                                         return Platform::Value();
                                     }
                                     return Platform::Value(Bus().AsyncRequest(
                                         ZiBPlatformEvents::LevelManager::Request_LocalLevelDataFromIndex,
                                         Platform::Args::Of(level)));
                                 }));
        Bus().SetRequestListener(ZiBPlatformEvents::Theme::Request_WillThemeChangeOnNextLevel,
                                 RequestHandler([this](const Platform::ArgsPtr& args) {
                                     return Platform::Value(Extensions::GetNextArgAndDispose<int>(args) ==
                                                            themeChangeLevel);
                                 }));
        // The player's own level. It differs from every level of the walk, so "theme 42" in the
        // journal can only be the theme restored at the end.
        Answer<int>(CoreEvents::Game::Request_CurrentGameLevel, [] { return 42; });
        Bus().AddEventListener(
            ZiBPlatformEvents::Theme::Trigger_UpdateTheme,
            EventListener([this](const Platform::ArgsPtr& args) {
                journal.push_back("theme " + std::to_string(Extensions::GetNextArgAndDispose<int>(args)));
            }));
        Bus().AddEventListener(CoreEvents::UI::Trigger_ClearCurrentScreenAndPush,
                               EventListener([this](const Platform::ArgsPtr& args) {
                                   // The first argument is read only to step past it; the screen's
                                   // data is the second one.
                                   Extensions::GetNextArg<std::string>(args);
                                   auto dto = Extensions::GetNextArgAndDispose<
                                       std::shared_ptr<ZiBPlatform::UI::Screens::FullTestGameplayScreenDTO>>(
                                       args);
                                   journal.push_back(dto ? "screen " + std::to_string(dto->LevelIndex) + "/" +
                                                               std::to_string(dto->PuzzleIndex)
                                                         : std::string("screen ?"));
                               }));
        Bus().AddEventListener(ZiBPlatformEvents::Game::Trigger_EndFullTest,
                               EventListener([this](const Platform::ArgsPtr&) { journal.push_back("end"); }));
    }

    // Takes things down from the user to the used: the state first, then two frames, then the
    // managers it worked with. The quit test has already called ExitState by then, so that call
    // must bear being repeated.
    void TearDown() override {
        if (state) {
            state->ExitState();
            state.reset();
        }
        RunFrames(2);
        if (screens) {
            screens->Dispose();
        }
        if (local) {
            local->Dispose();
        }
        assets.reset();
        Platform::Templates::Unregister(ZiBPlatform::UI::Screens::FullTestGameplayScreen::TemplateKey);
        Platform::SpriteArt::Clear();
        VIDazedize::UI::Managers::UIStateService::ResetForTests();
        LevelFixture::TearDown();
    }

    void Enter(int startLevel) {
        state = std::make_shared<FullTestGameState>(startLevel);
        // Subscribed before EnterState, so a push made during entry is not missed. The pushed
        // state is only stored, which leaves this state in place for the test to inspect.
        state->PushStateChange.Subscribe(Platform::Delegate<void(GameStatePtr)>(
            this, "push", [this](GameStatePtr next) { pushed.push_back(next); }));
        state->EnterState(0);
    }

    // Null until the state has built its engine and the engine its manager, so waiting conditions
    // test each step before using the next.
    std::shared_ptr<FullTestZibGameplayManager> TestManager() const {
        auto engine = state ? state->GameplayEngine() : nullptr;
        return engine ? engine->GameplayManager() : nullptr;
    }

    bool ReturnedToLobby() const {
        // Exactly one push is required; a walk that ended twice would fail here.
        if (pushed.size() != 1) {
            return false;
        }
        auto lobby = std::dynamic_pointer_cast<ZiBPlatform::States::LobbyState>(pushed.front());
        return lobby && lobby->GotoSubScreen() == ZiBPlatform::States::LobbyState::SubScreen::None;
    }

    // Boards are numbered from 1 in the file name, although the journal's puzzle index starts at
    // 0: the first board of level 2 is Board2_1.png.
    std::string Screenshot(int level, int board) const {
        return temp.File(fmt::format("Screenshots/Puzzles/Board{0}_{1}.png", level, board));
    }

    // Compares without tolerance, so the slightest difference in a pixel counts. The loop runs
    // over the size of the first picture, so the second must be at least as large.
    static int DifferingPixels(const Platform::Bitmap& a, const Platform::Bitmap& b) {
        int differing = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                differing += a.Pixel(x, y) != b.Pixel(x, y) ? 1 : 0;
            }
        }
        return differing;
    }

    TestSupport::TempDataFolder temp;
    std::string dataFolder;
    std::unique_ptr<UITests::FakeAssets> assets;
    std::shared_ptr<VIDazedize::UI::Managers::Screens::ScreensManager> screens;
    std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase> levelSettings;
    std::shared_ptr<ZiBPlatform::Managers::LevelDataManagerLocal> local;
    std::shared_ptr<FullTestGameState> state;
    std::vector<GameStatePtr> pushed;
    std::vector<int> levelsAsked;
    std::vector<std::string> journal;
    // No level has index -1, so by default every level loads and no theme changes on the way.
    int unloadableLevel = -1;
    int themeChangeLevel = -1;
};

TEST_F(FullTestGameStateTest, WalksLevelsOneToThreeAndWritesAPictureOfEveryBoard) {
    themeChangeLevel = 3;
    Enter(1);
    EXPECT_EQ(1, Bus().Request<int>(ZiBPlatformEvents::Game::Request_FullTestCurrentGameLevel));
    ASSERT_TRUE(Pump([this] { return !popups.empty(); }, 60)) << Log().Dump();

    // The theme is set at the start and then only where a change is announced, so level 2 brings
    // none and level 3 gets its theme before its screen.
    EXPECT_EQ((std::vector<std::string>{"theme 1", "screen 1/0", "screen 2/0", "theme 3", "screen 3/0"}),
              journal);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), levelsAsked);
    EXPECT_EQ((std::vector<std::string>{"AllLevelsCompletedPopup"}), popups);
    EXPECT_EQ(4, Bus().Request<int>(ZiBPlatformEvents::Game::Request_FullTestCurrentGameLevel));
    // Each board stays on show 1.5 s after it is built.
    EXPECT_GE(Platform::Time::unscaledTime(), 3 * 1.5);
    // Finishing the last level only shows the popup. The state stays until the quit event.
    EXPECT_TRUE(pushed.empty());

    // The popup's closing quits: back to the lobby, the flag ended, the engine gone, the player's theme.
    journal.clear();
    Fire(CoreEvents::Gameplay::Trigger_GameQuit);
    EXPECT_TRUE(ReturnedToLobby());
    EXPECT_EQ((std::vector<std::string>{"end", "theme 42"}), journal);
    EXPECT_EQ(nullptr, state->GameplayEngine());
    // Lets frames pass after the quit, so the reference picture below is drawn without a board.
    RunFrames(3);

    // One picture per board, each showing its board: unlike the empty screen and unlike each other.
    const auto empty = Platform::SceneDrawer().Draw(App().ActiveScene(), Platform::Screen::width(),
                                                    Platform::Screen::height());
    std::vector<Platform::Bitmap> pictures;
    for (int level = 1; level <= 3; ++level) {
        ASSERT_TRUE(Platform::Files::Exists(Screenshot(level, 1))) << level << "\n" << Log().Dump();
        EXPECT_TRUE(Log().Contains(Platform::LogType::Info, "Screenshot saved: " + Screenshot(level, 1)));
        pictures.push_back(Platform::Bitmap::ReadPng(Screenshot(level, 1)));
        EXPECT_EQ(Platform::Screen::width(), pictures.back().width());
    }
    EXPECT_FALSE(Platform::Files::Exists(Screenshot(1, 2)));
    // A picture must differ from the empty screen in over one percent of its pixels, and from
    // another board in over a tenth of that. For 1000 by 500 pixels the limits are 5000 and 500.
    const int minimum = Platform::Screen::width() * Platform::Screen::height() / 100;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_GT(DifferingPixels(pictures[i], empty), minimum) << "level " << i + 1;
        for (std::size_t j = i + 1; j < pictures.size(); ++j) {
            EXPECT_GT(DifferingPixels(pictures[i], pictures[j]), minimum / 10) << i + 1 << " and " << j + 1;
        }
    }
}

TEST_F(FullTestGameStateTest, AMoveToTheNextLevelReportedTwiceWalksOnOneLevel) {
    Enter(1);
    // Waits for a finished board, so both reports below concern level 1.
    ASSERT_TRUE(Pump([this] {
        auto manager = TestManager();
        return manager && manager->CurrentGameboard() && manager->CurrentGameboard()->IsReady();
    }));
    Fire(CoreEvents::Gameplay::Trigger_MoveToNextLevel);
    // The second report must be dropped. If it counted, the level would be 3 and level 2 would be
    // skipped.
    Fire(CoreEvents::Gameplay::Trigger_MoveToNextLevel);
    EXPECT_EQ(2, Bus().Request<int>(ZiBPlatformEvents::Game::Request_FullTestCurrentGameLevel));
    ASSERT_TRUE(Pump([this] { return levelsAsked.size() >= 2; })) << Log().Dump();
    // Gives a wrongly started second load a few frames in which to show up in the list.
    RunFrames(5);
    EXPECT_EQ((std::vector<int>{1, 2}), levelsAsked);

    // The next level's end, reported by the walk itself once its board has been on show, counts again.
    ASSERT_TRUE(Pump([this] { return levelsAsked.size() >= 3; }, 60)) << Log().Dump();
    EXPECT_EQ((std::vector<int>{1, 2, 3}), levelsAsked);
}

TEST_F(FullTestGameStateTest, AQuitDuringABoardEndsTheWalkAndNoFurtherBoardIsBuilt) {
    Enter(1);
    ASSERT_TRUE(Pump([this] {
        auto manager = TestManager();
        return manager && manager->CurrentGameboard() && manager->CurrentGameboard()->IsReady();
    }));
    const double shownAt = Platform::Time::unscaledTime();
    // Half a second is well inside the 1.5 seconds a board stays on show, so the quit arrives
    // before the walk would move on.
    RunUntil([shownAt] { return Platform::Time::unscaledTime() > shownAt + 0.5; });

    Fire(CoreEvents::Gameplay::Trigger_GameQuit);
    ASSERT_TRUE(ReturnedToLobby());
    // Nothing here acts on the pushed lobby, so the test leaves the old state itself.
    state->ExitState();
    // Five seconds exceed the rest of the board's time on show. A wait that was still running
    // would ask for level 2 or write a picture by now.
    AdvanceSeconds(5);
    RunFrames(10);
    EXPECT_EQ((std::vector<int>{1}), levelsAsked);
    EXPECT_EQ((std::vector<std::string>{"theme 1", "screen 1/0", "end", "theme 42"}), journal);
    EXPECT_FALSE(std::filesystem::exists(temp.File("Screenshots")));
    EXPECT_EQ(0u, Log().Count(Platform::LogType::Error)) << Log().Dump();
}

// One way for the walk to fail. The name becomes the suffix of the test name, -1 as the level
// means that every level loads, and the last field is text expected in the error log.
struct FailureCase {
    const char* name;
    int unloadableLevel;
    bool withoutSettings;
    const char* logged;
};

// Not an editor run: no screenshots.
class FullTestFailureTest : public FullTestGameStateTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    Platform::ApplicationOptions Options() const override {
        Platform::ApplicationOptions options;
        options.installMode = Platform::ApplicationInstallMode::DeveloperBuild;
        return options;
    }
};

TEST_P(FullTestFailureTest, EndsTheWalkWithItsErrorAndTheLobby) {
    const auto& param = GetParam();
    // Set before Enter, because level 1 is requested as soon as the walk begins.
    unloadableLevel = param.unloadableLevel;
    Enter(1);
    if (param.withoutSettings) {
        ASSERT_TRUE(Pump([this] {
            auto manager = TestManager();
            return manager && manager->CurrentGameboard() && manager->CurrentGameboard()->IsReady();
        }));
        // From here on the settings request is answered with a null pointer. It happens only once
        // the first board stands, so the walk meets the gap when it wants to move on.
        levelSettings.reset();
    }
    ASSERT_TRUE(Pump([this] { return !pushed.empty(); }, 30)) << Log().Dump();
    EXPECT_TRUE(ReturnedToLobby());
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, param.logged)) << Log().Dump();
    // A failed walk must release its engine just as a quit does.
    EXPECT_EQ(nullptr, state->GameplayEngine());
    EXPECT_FALSE(std::filesystem::exists(temp.File("Screenshots")));
}

// The logged texts for a missing level stop after "Exception: ", so the test does not depend on
// the wording of the exception. The suffixes must be unique and made of letters, digits or
// underscores, as the test framework demands.
INSTANTIATE_TEST_SUITE_P(
    Walk, FullTestFailureTest,
    ::testing::Values(FailureCase{"FirstLevelMissing", 1, false, "Failed to load level for 1. Exception: "},
                      FailureCase{"NextLevelMissing", 2, false, "Failed to load level for 2. Exception: "},
                      FailureCase{"NoLevelDataSettings", -1, true, "Failed to get LevelDataSettings"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
