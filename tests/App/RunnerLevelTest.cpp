// The runner's game on a fresh folder played as a player plays it: level 1 won by touches through the
// board's hit test, what the screen shows compared with committed pictures, and the runner's window loop
// reaching the level with its music.
//
// The pictures are under tests/App/References. After a change that is meant to alter what the screen shows,
// run this binary with ZIB_UPDATE_REFERENCES=1: the pictures are then written there instead of compared;
// look at them and commit them. A mismatch writes the picture drawn beside the test's temporary files and
// names it in the failure.
#include "App/RunnerDisplay.h"
#include "App/RunnerGame.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Audio/AudioOutput.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Loop/Time.h"
#include "Platform/Render/Bitmap.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/SceneDrawer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Platform/UI/Text.h"
#include "Platform/Window/GameWindow.h"
#include "RecordedPlay.h"
#include "References.h"
#include "RunnerGameFixture.h"
#include "RunnerStart.h"
#include "Scripts/Gameplay/Art/BoardArt.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/RecordedLevels.h"
#include "Scripts/UIScripts/Screens/Loading/LoadingScreen.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"

#include <SDL.h>
#include <algorithm>
#include <any>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Gameplay::Gameboard;

namespace {

// Frames from the puzzle's start to the level's picture: the board has come in and its plates hang still.
constexpr int kLevelPictureFrames = 150;

// The runner's game over its stand-in on a fresh folder, with the puzzles started, the levels completed and
// the analytics events sent written down as they are raised.
class RunnerLevelTest : public RunnerTests::RunnerGameFixture {
protected:
    void SetUp() override {
        RunnerGameFixture::SetUp();
        // A silent output of this test's own: its record holds only what this game played.
        Platform::AudioOutput::SetCurrent(nullptr);
        ZiBPlatform::Gameplay::BoardArt::RegisterAll();
    }
    void TearDown() override {
        ZiBPlatform::Gameplay::BoardArt::UnregisterAll();
        RunnerGameFixture::TearDown();
        Platform::AudioOutput::SetCurrent(nullptr);
    }

    void Listen() {
        Bus().AddEventListener(CoreEvents::Gameplay::Trigger_PuzzleStarted,
                               EventListener(this, "started", [this](const Platform::ArgsPtr& args) {
                                   puzzlesStarted.push_back((*args)[1].As<int>());
                                   startedAtFrame = Platform::Time::frameCount();
                                   Extensions::Dispose(args);
                               }));
        Bus().AddEventListener(CoreEvents::Gameplay::Trigger_LevelCompleted,
                               EventListener(this, "completed", [this](const Platform::ArgsPtr& args) {
                                   levelsCompleted.push_back((*args)[1].As<int>());
                                   Extensions::Dispose(args);
                               }));
        Bus().AddEventListener(CoreEvents::Analytics::Trigger_AnalyticEvent,
                               EventListener(this, "analytics", [this](const Platform::ArgsPtr& args) {
                                   analytics.push_back(Extensions::GetNextArgAndDispose<std::string>(args));
                               }));
    }

    bool Sent(std::string_view name) const {
        return std::find(analytics.begin(), analytics.end(), name) != analytics.end();
    }

    // The start up to level 1's first puzzle, with the delayed content in too, so nothing of the start is
    // still under way.
    void BootToLevelOne() {
        ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
        ASSERT_TRUE(game->Report().failedCodes.empty());
        ASSERT_TRUE(Pump(
            [this] {
                return !puzzlesStarted.empty() && Sent(CoreAnalyticEvents::InitialAppLoad::AssetsDownloaded);
            },
            RunnerTests::kBootDeadlineSeconds))
            << Log().Dump();
        EXPECT_EQ(std::vector<int>{1}, puzzlesStarted);
    }

    std::shared_ptr<Gameboard> Board() { return App().ActiveScene().FindObjectOfType<Gameboard>(); }

    // The level the saved user record holds, as its file has it; empty while there is no file.
    static std::string SavedLevel() {
        const auto path =
            Platform::Files::Combine(Platform::Files::persistentDataPath(), "SessionDataV3.json");
        if (!Platform::Files::Exists(path)) {
            return {};
        }
        try {
            const auto saved = Platform::JsonValue::Parse(Platform::Files::ReadAllText(path));
            const auto* level = saved.FindExact("CurrentLevel");
            return level ? level->AsString() : std::string();
        } catch (const std::exception&) {
            return {}; // read while it is replaced
        }
    }

    std::vector<int> puzzlesStarted;
    int startedAtFrame = -1;
    std::vector<int> levelsCompleted;
    std::vector<std::string> analytics;
};

} // namespace

// The recorded solution played by touches: each tap a press at the screen point the main camera shows a hole
// at, read by the game as the platform's touch input, so it goes through the board's own hit test.
TEST_F(RunnerLevelTest, AFreshFolderWinsLevelOneByTouchesAndTheSavedRecordMovesOnToLevelTwo) {
    Listen();
    game->LoadMainScene(App());
    BootToLevelOne();
    EXPECT_NE("2", SavedLevel());
    auto board = Board();
    ASSERT_TRUE(board);
    ASSERT_TRUE(RunUntil([&] { return board->IsReady(); }));
    auto camera = Platform::Camera::main();
    ASSERT_TRUE(camera);
    const auto solution = GameplayTests::Solution(1);
    ASSERT_EQ(1u, solution.Boards.size());

    RunnerTests::PlayRecordedMoves(App(), *camera, *board, solution.Boards[0].Moves);
    ASSERT_TRUE(RunUntil([this] { return !levelsCompleted.empty(); }, 900))
        << board->ActivePhysicsPieces.size() << " plates stayed";
    EXPECT_EQ(std::vector<int>{1}, levelsCompleted);
    EXPECT_TRUE(board->ActivePhysicsPieces.empty());
    // The save is written on a worker.
    ASSERT_TRUE(Pump([] { return SavedLevel() == "2"; })) << SavedLevel();
    EXPECT_EQ(2, Bus().Request<int>(CoreEvents::Game::Request_CurrentGameLevel));
}

// On the manual clock the pictures are the same on every run: the loading view as the splash gives way to it,
// its bar and percentage set to 42 % there, and level 1 a fixed number of frames after its puzzle started.
TEST_F(RunnerLevelTest, TheLoadingViewAndLevelOneLookAsTheirReferences) {
    Platform::SceneDrawer drawer;
    Listen();
    Platform::Bitmap loadingView;
    std::string percentage;
    bool barShown = false;
    Bus().AddEventListener(
        VIDazedize::Events::CoreEvents::Bootstrap::Trigger_SplashScreenFinishedShowing,
        VIDazedize::Managers::EventListener(this, "loading view", [&](const Platform::ArgsPtr&) {
            Bus().Trigger(VIDazedize::Events::CoreEvents::Bootstrap::Trigger_LoadingPercentageChanged, 0.42f);
            auto screen = game->LoadingScreen();
            percentage = screen->LoadingPercent()->text();
            barShown = screen->LoadingBar()->gameObject().activeInHierarchy();
            loadingView =
                drawer.Draw(App().ActiveScene(), RunnerTests::kPictureWidth, RunnerTests::kPictureHeight);
        }));
    game->LoadMainScene(App());
    ASSERT_TRUE(RunUntil([&] { return !loadingView.empty(); }, 60 * 10))
        << "the splash gives way to the view";
    Bus().RemoveEventListener(VIDazedize::Events::CoreEvents::Bootstrap::Trigger_SplashScreenFinishedShowing,
                              VIDazedize::Managers::EventListener(this, "loading view", [](const auto&) {}));
    EXPECT_EQ("42%", percentage);
    EXPECT_TRUE(barShown);
    RunnerTests::ExpectMatchesReference(loadingView, "LoadingView");

    BootToLevelOne();
    ASSERT_LE(Platform::Time::frameCount(), startedAtFrame + kLevelPictureFrames)
        << "the delayed content came after the picture's frame";
    App().RunFrames(startedAtFrame + kLevelPictureFrames - Platform::Time::frameCount());
    RunnerTests::ExpectMatchesReference(
        drawer.Draw(App().ActiveScene(), RunnerTests::kPictureWidth, RunnerTests::kPictureHeight),
        "LevelOne");
}

// The runner's window loop on SDL's offscreen driver, paced as the runner paces it: the loading reaches 100 %
// with no failed code, level 1's board is drawn, and the game's music plays on the (silent) output.
TEST_F(RunnerLevelTest, InTheWindowTheLoadingEndsAndLevelOneDrawsWithTheGameMusic) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    Platform::GameWindow window(Platform::WindowOptions{"test", 540, 960, false});
    Platform::SceneDrawer drawer;
    Listen();
    game->LoadMainScene(App());

    // The window is closed, as a user closes it, once the level plays with its music, on a failure, or when
    // the real-time bound runs out.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(RunnerTests::kBootDeadlineSeconds));
    bool closed = false;
    bool reached = false;
    App().render.Subscribe(Platform::Delegate<void()>(this, "close", [&] {
        auto board = Board();
        reached = !puzzlesStarted.empty() && board && board->IsReady() &&
                  Platform::AudioOutput::Current()->IsPlaying("Music_Game") &&
                  Platform::Time::frameCount() >= startedAtFrame + 30;
        if (closed || !(reached || !game->Report().failedCodes.empty() ||
                        std::chrono::steady_clock::now() > deadline)) {
            return;
        }
        closed = true;
        SDL_Event close{};
        close.type = SDL_QUIT;
        SDL_PushEvent(&close);
    }));
    ZiBRunner::RunInWindow(App(), window, drawer);
    App().render.Unsubscribe(Platform::Delegate<void()>(this, "close", [] {}));

    EXPECT_TRUE(window.IsClosed());
    const auto& report = game->Report();
    EXPECT_TRUE(report.failedCodes.empty()) << Log().Dump();
    ASSERT_FALSE(report.progress.empty());
    EXPECT_FLOAT_EQ(1.0f, report.progress.back());
    EXPECT_TRUE(report.loadingCompleted);
    ASSERT_TRUE(reached) << Log().Dump();
    EXPECT_EQ(std::vector<int>{1}, puzzlesStarted);
    const auto& record = Platform::AudioOutput::Current()->Record();
    EXPECT_TRUE(std::any_of(record.begin(), record.end(), [](const Platform::AudioRecordEntry& entry) {
        return entry.kind == Platform::AudioRecordEntry::Kind::Play && entry.event == "Music_Game";
    }));

    // The board is in the window's picture: drawn without it, the picture changes where it stands.
    const auto size = window.ViewSize();
    const int width = static_cast<int>(size.x);
    const int height = static_cast<int>(size.y);
    const Platform::Bitmap with = drawer.Draw(App().ActiveScene(), width, height);
    auto board = Board();
    ASSERT_TRUE(board);
    board->gameObject().SetActive(false);
    const Platform::Bitmap without = drawer.Draw(App().ActiveScene(), width, height);
    board->gameObject().SetActive(true);
    // Level 1 is one small plate fitted inside the gameplay screen's board area.
    EXPECT_GT(RunnerTests::DifferingPixels(with, without), static_cast<std::size_t>(width * height / 200))
        << "the board covers a two-hundredth of the window at least";
}
