/*
 * Compares two drawn states of the loading screen with stored pictures: the splash in the middle
 * of its animation, and the loading view with its failure panel. Each test runs the clock to a
 * fixed time, sends what the picture needs over the bus, and draws the active scene into a bitmap.
 */
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Loop/Time.h"
#include "Platform/Render/SceneDrawer.h"
#include "Platform/Render/Screen.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Scripts/UIScripts/Screens/Loading/LoadingScreen.h"
#include "Scripts/UIScripts/Screens/Loading/LoadingScreenFixture.h"
#include "Scripts/UIScripts/Screens/Loading/SplashScreenAnim.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"
#include "Support/ImageMatch.h"

#include <gtest/gtest.h>
#include <memory>

namespace LoadingTests {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using ZiBPlatform::UI::LoadingScreen;

// The screen drawn headless at the runner's window size (540 x 960).
class LoadingScreenImageTest : public LoadingScreenFixture {
protected:
    void SetUp() override {
        LoadingScreenFixture::SetUp();
        drawer = std::make_unique<Platform::SceneDrawer>();
        Open();
    }
    // The drawer goes first, while the loop and the scene it drew from still exist.
    void TearDown() override {
        drawer.reset();
        LoadingScreenFixture::TearDown();
    }

    // The time is a point on the clock, not a delay, and the frame limit turns a stuck clock into
    // a failure instead of an endless run.
    void RunTo(float seconds) {
        ASSERT_TRUE(RunUntil([seconds] { return Platform::Time::time() >= seconds; }, 1000));
    }
    Platform::Bitmap Draw() { return drawer->Draw(App().ActiveScene(), 540, 960); }

    std::unique_ptr<Platform::SceneDrawer> drawer;
};

TEST_F(LoadingScreenImageTest, TheSplashMidAnimationMatchesItsReference) {
    // The frame is in, its inner ring still growing, the flashes half faded over the words.
    RunTo(1.0f);
    EXPECT_TRUE(
        TestSupport::MatchesReference(Draw(), "Scripts/UIScripts/Screens/Loading/references/splash.png"));
}

TEST_F(LoadingScreenImageTest, TheLoadingViewAtHalfWithTheFailurePanelMatchesItsReference) {
    // Slightly past the splash's end, so the loading view has taken over before the messages
    // arrive.
    RunTo(ZiBPlatform::UI::SplashScreenAnim::AnimationSeconds + 0.05f);
    auto& bus = EventManager::Instance();
    bus.Trigger(CoreEvents::Bootstrap::Trigger_LoadingPercentageChanged, 0.5f);
    // Two failures, so that the picture also covers the list of codes and not just a single one.
    bus.Trigger(CoreEvents::CoreEngine::Trigger_ManagerFailed, 528000);
    bus.Trigger(CoreEvents::CoreEngine::Trigger_ManagerFailed, 1032);
    RunFrames(1);
    EXPECT_TRUE(TestSupport::MatchesReference(
        Draw(), "Scripts/UIScripts/Screens/Loading/references/loading-failed.png"));
}

} // namespace LoadingTests
