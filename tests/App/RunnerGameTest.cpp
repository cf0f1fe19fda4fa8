#include "App/RunnerGame.h"

#include "Platform/Render/SceneDrawer.h"
#include "Platform/Render/Screen.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIInput.h"
#include "Platform/Window/GameWindow.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/LifecycleEvents/LifecycleEventRaiser.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/CoreSettings.h"
#include "Core/Support/LocalBackend.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "RunnerGameFixture.h"
#include "RunnerStart.h"
#include "Scripts/PlatformCore/GameGlobals.h"
#include "Scripts/PlatformCore/ZiBCoreEngine.h"
#include "Scripts/UIScripts/Screens/Loading/LoadingScreen.h"
#include "Support/TempDataFolder.h"
#include "WindowMouse.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using VIDazedize::Events::CoreEvents;
using ZiBRunner::RunnerGame;

namespace {

using States = std::vector<std::string>;

class RunnerGameTest : public RunnerTests::RunnerGameFixture {
protected:
    // A start whose login fails shows the failure panel; its Retry, pressed as `press` does once the fault
    // is gone, starts the game again.
    // `loadingEnteredOnce`: the second start enters the loading state once (the window's own focus events
    // may make the loading state enter again; the start still reaches the lobby).
    void ExpectTheRetryStartsAgain(const std::function<void(ZiBPlatform::UI::LoadingScreen&)>& press,
                                   bool loadingEnteredOnce = true) {
        server.ForceStatus(Platform::Backend::BackendRoutes::Authentication, 500);
        game->LoadMainScene(App());
        EXPECT_FALSE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds));
        ASSERT_EQ((std::vector<int>{505010}), game->Report().failedCodes) << "the login failed";
        EXPECT_FALSE(game->Report().loadingCompleted);
        // The panel shows once the splash has ended.
        App().AdvanceSeconds(4);
        auto screen = game->LoadingScreen();
        ASSERT_TRUE(screen);
        EXPECT_TRUE(screen->NoInternetParent()->activeInHierarchy());
        EXPECT_EQ("505010", screen->ErrorText()->text());

        server.ResetHooks();
        game->ResetReport();
        press(*screen);
        ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
        EXPECT_EQ(2, game->Report().starts);
        EXPECT_TRUE(game->Report().failedCodes.empty());
        auto states = game->Report().statesEntered;
        if (!loadingEnteredOnce) {
            states.erase(std::unique(states.begin(), states.end()), states.end());
        }
        EXPECT_EQ((States{"LoadingGameState", "TravelGameState"}), states)
            << "the failed start logged nobody in";
    }

    // The middle of the Retry button in screen pixels, once the layout has placed it.
    static Platform::Vector2 RetryCentre(ZiBPlatform::UI::LoadingScreen& screen) {
        Platform::UI::Canvas::ForceUpdateCanvases();
        auto corners = Platform::UI::RectTransform::Of(screen.RetryBtn()->gameObject())->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
};

} // namespace

TEST_F(RunnerGameTest, AFreshFolderBootsToTheFirstLevelAndTheNextStartToTheLobby) {
    game->LoadMainScene(App());
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    const auto& first = game->Report();
    ASSERT_FALSE(first.progress.empty());
    EXPECT_FLOAT_EQ(1.0f, first.progress.back());
    EXPECT_TRUE(first.loadingCompleted);
    EXPECT_TRUE(first.failedCodes.empty());
    // A first session goes straight into level 1, whose board is set up.
    EXPECT_EQ((States{"LoadingGameState", "TravelGameState"}), first.statesEntered);
    ASSERT_TRUE(RunUntil([this] { return game->Report().gameplayScreensShown > 0; })) << Log().Dump();

    Restart();
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    EXPECT_EQ(2, game->Report().starts);
    EXPECT_EQ((States{"LoadingGameState", "LobbyState"}), game->Report().statesEntered);
}

// A backend that takes the settings call and never answers: the run cannot say the loading completed, so
// it ends with its own status and the step it waited on, not 0.
TEST_F(RunnerGameTest, ALoadingLeftPendingNamesTheStepItWaitedOnAndExitsNonZero) {
    server.ForceNeverAnswer(Platform::Backend::BackendRoutes::AppSettings, true);
    game->LoadMainScene(App());
    ASSERT_TRUE(Pump([this] {
        return server.RequestCount(Platform::Backend::BackendRoutes::AppSettings) > 0;
    })) << Log().Dump();
    RunFrames(10);
    EXPECT_FALSE(game->Report().loadingCompleted);
    EXPECT_TRUE(game->Report().failedCodes.empty());
    const auto steps = game->PendingSteps();
    ASSERT_FALSE(steps.empty());
    EXPECT_NE(steps.end(), std::find_if(steps.begin(), steps.end(),
                                        [](const std::string& step) {
                                            return step.find("AppSettings") != std::string::npos;
                                        }))
        << testing::PrintToString(steps);
    EXPECT_EQ(3, ZiBRunner::RunExitStatus(game->Report(), steps));
    server.ForceNeverAnswer(Platform::Backend::BackendRoutes::AppSettings, false);

    ZiBRunner::BootReport done;
    done.loadingCompleted = true;
    EXPECT_EQ(0, ZiBRunner::RunExitStatus(done, {}));
    done.failedCodes = {505010};
    EXPECT_EQ(1, ZiBRunner::RunExitStatus(done, {}));
}

TEST_F(RunnerGameTest, AFailedManagerShowsItsCodeAndTheRetryStartsAgainOnceTheFaultIsGone) {
    ExpectTheRetryStartsAgain([](ZiBPlatform::UI::LoadingScreen& screen) { screen.RetryBtn()->Press(); });
}

// Headless, the Retry taken by the UI's hit test at its place on the screen, as a finger would.
TEST_F(RunnerGameTest, ATapOnTheFailurePanelsRetryStartsTheLoadingAgain) {
    ExpectTheRetryStartsAgain([this](ZiBPlatform::UI::LoadingScreen& screen) {
        auto tapped = Platform::UI::UIInput::Tap(RetryCentre(screen));
        ASSERT_TRUE(tapped) << Log().Dump();
        EXPECT_EQ(&screen.RetryBtn()->gameObject(), tapped.get());
    });
}

// The runner's window on SDL's offscreen driver: a mouse click on the Retry, through the window's frame as
// the runner draws and pumps it.
TEST_F(RunnerGameTest, AMouseClickInTheWindowOnTheFailurePanelsRetryStartsTheLoadingAgain) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    ExpectTheRetryStartsAgain(
        [this](ZiBPlatform::UI::LoadingScreen& screen) {
            Platform::GameWindow window(Platform::WindowOptions{"test", 540, 960, false});
            Platform::SceneDrawer drawer;
            App().render.Subscribe(Platform::Delegate<void()>(this, "window", [&] {
                const auto size = window.ViewSize();
                auto picture =
                    drawer.Draw(App().ActiveScene(), static_cast<int>(size.x), static_cast<int>(size.y));
                window.Present(picture);
                window.PumpEvents(App());
            }));
            App().RunFrames(1);
            // Screen pixels (origin bottom left) to the 540 x 960 window's (origin top left).
            const auto centre = RetryCentre(screen);
            const int x = static_cast<int>(centre.x * 540 / static_cast<float>(Platform::Screen::width()));
            const int y =
                static_cast<int>((1 - centre.y / static_cast<float>(Platform::Screen::height())) * 960);
            RunnerTests::PushMouse(window, SDL_MOUSEBUTTONDOWN, x, y);
            RunnerTests::PushMouse(window, SDL_MOUSEBUTTONUP, x, y);
            // Pumped at the end of the next frame, taken by the UI at the start of the one after.
            const int starts = game->Report().starts;
            EXPECT_TRUE(App().RunUntil([&] { return game->Report().starts > starts; }, 10))
                << "the click restarted the game";
            App().render.Unsubscribe(Platform::Delegate<void()>(this, "window", [] {}));
        },
        false);
}
