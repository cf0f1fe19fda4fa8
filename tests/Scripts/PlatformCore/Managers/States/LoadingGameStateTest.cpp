/*
 * Checks when LoadingGameState ends the bootstrap and which state it asks for next. The bootstrap
 * completes once loading is done and either the splash signal arrives or 5 seconds have passed
 * since; a first session then goes to TravelGameState and a later one to LobbyState. The tests
 * enter the state without a game manager, send the loading and splash signals at chosen times and
 * compare the recorded bootstrap time, pushed state and messages. Times are counted from entry, so
 * Enter has to run before RunTo.
 */
#include "Scripts/PlatformCore/Managers/States/LoadingGameState.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Loop/Time.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/PlatformCore/Managers/States/GameStateTypes.h"
#include "Scripts/PlatformCore/Managers/States/LobbyState.h"
#include "Scripts/PlatformCore/Managers/States/TravelGameState.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Platform;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::States::GameStatePtr;
using ZiBPlatform::States::LoadingGameState;
namespace Types = ZiBPlatform::States::GameStateTypes;

namespace {

// The loading state entered on its own, with the state it asks for, the bootstrap time and the breadcrumbs
// recorded.
class LoadingGameStateTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        Bus().SetRequestListener(
            CoreEvents::Authentication::Request_GetIsFirstSession,
            RequestHandler(this, "first", [this](const ArgsPtr&) { return Value(firstSession); }));
        Bus().AddEventListener(CoreEvents::Bootstrap::Trigger_BootstrapComplete,
                               EventListener(this, "bootstrap", [this](const ArgsPtr&) {
                                   // The time is taken inside the listener, so it is the moment of
                                   // the trigger and not of the next frame. The counter reveals a
                                   // repeated completion, which the time alone would not.
                                   bootstrapAt = Time::realtimeSinceStartup();
                                   ++bootstraps;
                               }));
        Bus().AddEventListener(CoreEvents::Crash::Trigger_SendLogMessage,
                               EventListener(this, "crumb", [this](const ArgsPtr& args) {
                                   breadcrumbs.push_back(Extensions::GetNextArgAndDispose<std::string>(args));
                               }));
        Bus().AddEventListener(CoreEvents::Analytics::Trigger_AnalyticEvent,
                               EventListener(this, "analytics", [this](const ArgsPtr& args) {
                                   // Only the first argument, the event's name, is kept.
                                   analytics.push_back(Extensions::GetNextArgAndDispose<std::string>(args));
                               }));
    }

    void Enter() {
        state = std::make_shared<LoadingGameState>();
        // The subscription comes before EnterState, so a state pushed during entry would not be
        // missed.
        state->PushStateChange.Subscribe(Delegate<void(GameStatePtr)>(
            this, "push", [this](GameStatePtr next) { pushed = std::move(next); }));
        state->EnterState(0);
        enteredAt = Time::realtimeSinceStartup();
    }

    // Runs frames until the given real time after entry.
    void RunTo(double secondsAfterEntry) {
        // The argument is a point in time and not a duration: RunTo(1.0) followed by RunTo(3.3)
        // runs 2.3 seconds more. The 1e-4 keeps rounding from costing an extra frame, and 100000
        // caps the run should the time not be reached.
        RunUntil([&] { return Time::realtimeSinceStartup() - enteredAt >= secondsAfterEntry - 1e-4; },
                 100000);
    }

    // The listener reads this when the state asks, so a test sets it before Enter.
    bool firstSession = false;
    std::shared_ptr<LoadingGameState> state;
    // The last state asked for, or null as long as none was pushed.
    GameStatePtr pushed;
    double enteredAt = 0;
    std::optional<double> bootstrapAt;
    int bootstraps = 0;
    std::vector<std::string> breadcrumbs;
    std::vector<std::string> analytics;
};

} // namespace

TEST_F(LoadingGameStateTest, TheSplashSignalEndsTheWaitAndTheLobbyFollowsOnALaterSession) {
    Enter();
    EXPECT_TRUE(App().ActiveScene().FindObject("StartupFlow")) << "the start-up flow's object";
    RunTo(1.0);
    // Loading ends at 1.0, so the wait for the splash would run out at 6.0. The signal at 3.3
    // comes first and ends it.
    Bus().Trigger(CoreEvents::Bootstrap::Trigger_LoadingBarCompleted);
    RunTo(3.3);
    EXPECT_FALSE(bootstrapAt);
    Bus().Trigger(CoreEvents::Bootstrap::Trigger_SplashScreenFinishedShowing);
    // No frame runs between the trigger and this check, so the bootstrap must complete within the
    // signal itself.
    ASSERT_TRUE(bootstrapAt);
    EXPECT_NEAR(3.3, *bootstrapAt - enteredAt, 0.02);
    const auto lobby = std::dynamic_pointer_cast<ZiBPlatform::States::LobbyState>(pushed);
    ASSERT_TRUE(lobby);
    EXPECT_EQ(ZiBPlatform::States::LobbyState::SubScreen::None, lobby->GotoSubScreen())
        << "the lobby opens no sub-screen";
    EXPECT_EQ(
        (std::vector<std::string>{"SplashScreenCompleted", "GameStartupFlow: Check App Tracking",
                                  "GameStartupFlow: Check User Agreement", "GameStartupFlow: Complete"}),
        breadcrumbs);
    EXPECT_TRUE(analytics.empty());

    // The wait that loading started ends with the state's exit, and nothing comes twice.
    state->ExitState();
    // Running to 10 passes the 6.0 at which the wait would have ended, and a late signal follows.
    // Neither may complete the bootstrap again.
    RunTo(10);
    Bus().Trigger(CoreEvents::Bootstrap::Trigger_SplashScreenFinishedShowing);
    EXPECT_EQ(1, bootstraps);
}

TEST_F(LoadingGameStateTest,
       AMissedSplashSignalIsWaitedFor5SecondsAfterLoadingAndAFirstSessionPlaysTheFirstLevel) {
    firstSession = true;
    Enter();
    RunTo(0.5);
    Bus().Trigger(CoreEvents::Bootstrap::Trigger_LoadingBarCompleted);
    Bus().Trigger(CoreEvents::Bootstrap::Trigger_LoadingBarCompleted); // a second completion changes nothing
    // Loading ended at 0.5 and no splash signal comes, so the wait ends at 0.5 + 5 = 5.5. The
    // checks at 5.4 and 5.6 close in on it from both sides.
    RunTo(5.4);
    EXPECT_FALSE(bootstrapAt);
    RunTo(5.6);
    ASSERT_TRUE(bootstrapAt);
    EXPECT_NEAR(5.5, *bootstrapAt - enteredAt, 0.02);
    const auto travel = std::dynamic_pointer_cast<ZiBPlatform::States::TravelGameState>(pushed);
    ASSERT_TRUE(travel);
    EXPECT_FALSE(travel->ShowInterstitialAdOnStart()) << "no interstitial on the first level";
    // The first-session path sends exactly this one event, where the lobby path sent none.
    EXPECT_EQ((std::vector<std::string>{LoadingGameState::LoadTheFTUELevelAnalyticEvent}), analytics);
    EXPECT_EQ(1, bootstraps);
}

TEST_F(LoadingGameStateTest, AnExitBeforeLoadingEndsLeavesNothingListening) {
    Enter();
    // A splash signal ahead of loading is remembered but completes nothing by itself.
    Bus().Trigger(CoreEvents::Bootstrap::Trigger_SplashScreenFinishedShowing);
    state->ExitState();
    Bus().Trigger(CoreEvents::Bootstrap::Trigger_LoadingBarCompleted);
    // Six seconds are longer than the 5 second wait, so a wait started by the late loading signal
    // would show up in the checks below.
    RunTo(6);
    EXPECT_EQ(0, bootstraps);
    EXPECT_FALSE(pushed);
    EXPECT_TRUE(state->SplashScreenFinishedShowing());
    // The loading signal came after the exit, when the state no longer listened, so this flag
    // stays false while the splash flag keeps its earlier value.
    EXPECT_FALSE(state->LoadingComplete());
}
