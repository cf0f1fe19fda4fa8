/*
 * Checks the loading screen through its bus messages, its view objects and the log. A recorder is
 * attached to the messages it sends before the screen is opened, and the tests then move the clock
 * past the splash, trigger progress or failures, and read the view. Triggers on the main thread
 * show in the view at once, while a failure from another thread needs a frame.
 */
#include "Scripts/UIScripts/Screens/Loading/LoadingScreen.h"
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Time.h"
#include "Platform/Render/Screen.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Storage/Files.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIInput.h"
#include "Scripts/UIScripts/Screens/Loading/LoadingScreenFixture.h"
#include "Scripts/UIScripts/Screens/Loading/SplashScreenAnim.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"
#include "Support/TempDataFolder.h"

#include <fmt/format.h>

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace LoadingTests {

using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventKey;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using ZiBPlatform::UI::LoadingScreen;
using ZiBPlatform::UI::SplashScreenAnim;

// The screen from its template in an empty scene, with what it sends on the bus written down in order as
// "key" or "key:text" (the analytics event's name, the only argument it sends).
class LoadingScreenTest : public LoadingScreenFixture {
protected:
    // Recording starts before Open, so nothing the new screen sends is missed. The resolution is
    // fixed first as well, since the tap test works with positions on the screen.
    void SetUp() override {
        LoadingScreenFixture::SetUp();
        Platform::Screen::SetResolution(540, 960);
        for (EventKey key : {CoreEvents::Analytics::Trigger_AnalyticEvent,
                             CoreEvents::Bootstrap::Trigger_SplashScreenFinishedShowing,
                             CoreEvents::REDeduvaduVidaVovore::Trigger_RestartGame}) {
            Record(key);
        }
        Open();
    }

    // The first argument follows a colon and further ones a comma. An argument that is not text is
    // written as "?", so a message with one text and one number reads "key:text,?" and no longer
    // equals the expected entry.
    void Record(EventKey key) {
        std::string name(key.Text());
        EventManager::Instance().AddEventListener(
            key, EventListener(this, name, [this, name](const Platform::ArgsPtr& args) {
                std::string entry = name;
                for (std::size_t i = 0; i < args->Length(); ++i) {
                    std::string text;
                    entry += (i == 0 ? ":" : ",") + ((*args)[i].TryGet(text) ? text : std::string("?"));
                }
                fired.push_back(entry);
            }));
    }
    // Waits for a point on the clock, so it returns without trouble when that time has already
    // passed.
    void RunTo(float seconds) {
        ASSERT_TRUE(RunUntil([seconds] { return Platform::Time::time() >= seconds; }, 1000));
    }
    // The small margin puts the clock past the last frame of the splash, so the switch to the
    // loading view has happened.
    void FinishSplash() { RunTo(SplashScreenAnim::AnimationSeconds + 0.05f); }
    // Static, so the test with a worker thread can call it without touching the fixture.
    static void Fail(int code) {
        EventManager::Instance().Trigger(CoreEvents::CoreEngine::Trigger_ManagerFailed, code);
    }

    static std::string SplashFinished() {
        return std::string(CoreEvents::Bootstrap::Trigger_SplashScreenFinishedShowing.Text());
    }
    // Matches what Record writes for an event with the name as its single argument; a second
    // argument would break the equality.
    static std::string StartScreenLoaded() {
        return fmt::format("{0}:{1}", CoreEvents::Analytics::Trigger_AnalyticEvent.Text(),
                           CoreAnalyticEvents::InitialAppLoad::StartScreenLoaded);
    }
    static std::string Restart() {
        return std::string(CoreEvents::REDeduvaduVidaVovore::Trigger_RestartGame.Text());
    }

    std::vector<std::string> fired;
};

TEST(LoadingScreenPercentage, ShowsTheWholePartOfThePercentage) {
    // The fraction is cut, not rounded: 0.999 gives 99 and 0.125 gives 12. The cases 0.57 and 0.29
    // guard the other side: as floats both lie slightly below their decimal value, so cutting the
    // exact product with 100 would show 56 and 28.
    const std::vector<std::pair<float, std::string>> cases = {
        {0.0f, "0%"},
        {0.5f, "50%"},
        {1.0f, "100%"},
        {0.999f, "99%"},
        {0.125f, "12%"},
        {1.0f / 3, "33%"},
        {0.57f, "57%"},
        {0.29f, "29%"},
        // What no loading sends, kept on the scale rather than turned into a wild number.
        {-0.2f, "0%"},
        {1.7f, "100%"},
        {std::numeric_limits<float>::quiet_NaN(), "0%"},
    };
    for (const auto& [fraction, text] : cases) {
        EXPECT_EQ(text, LoadingScreen::PercentageText(fraction)) << fraction;
    }
}

TEST_F(LoadingScreenTest, ThePercentageOnTheBusMovesTheBarAndItsText) {
    FinishSplash();
    for (float fraction : {0.25f, 0.5f, 0.999f, 1.0f}) {
        EventManager::Instance().Trigger(CoreEvents::Bootstrap::Trigger_LoadingPercentageChanged, fraction);
        EXPECT_FLOAT_EQ(fraction, screen->LoadingBar()->Value());
        // The expected text comes from PercentageText, whose results the cases above pin down, so
        // this checks only that the message reaches both the bar and the text.
        EXPECT_EQ(LoadingScreen::PercentageText(fraction), screen->LoadingPercent()->text());
    }
}

TEST_F(LoadingScreenTest, TheSplashComesFirstThenTheLoadingView) {
    EXPECT_TRUE(screen->SplashScreenParent()->activeInHierarchy());
    EXPECT_FALSE(screen->LoadingParent()->activeSelf());
    EXPECT_TRUE(screen->SplashAnim()->IsPlaying());

    // Shortly before the end nothing may have been sent yet, and the splash must still be up.
    RunTo(SplashScreenAnim::AnimationSeconds - 0.05f);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(screen->SplashScreenParent()->activeSelf());

    FinishSplash();
    // The analytics event goes with its name alone, before the loading state hears of the splash's end.
    EXPECT_EQ((std::vector<std::string>{StartScreenLoaded(), SplashFinished()}), fired);
    EXPECT_FALSE(screen->SplashScreenParent()->activeSelf());
    EXPECT_TRUE(screen->LoadingParent()->activeInHierarchy());
    EXPECT_FALSE(screen->NoInternetParent()->activeSelf());
    EXPECT_TRUE(Log().Contains(Platform::LogType::Info, "Push SwitchToLoadingView"));
    // The screen has taken itself off the splash's completion event, so it cannot switch views a
    // second time.
    EXPECT_EQ(0u, screen->SplashAnim()->AnimationCompleted.SubscriberCount());

    RunTo(8.0f);
    EXPECT_EQ(2u, fired.size()); // once only
}

TEST_F(LoadingScreenTest, FailuresShowTheirCodesApartInTheirOrder) {
    FinishSplash();
    // The text object is empty and switched off until the first failure fills it.
    EXPECT_EQ("", screen->ErrorText()->text());
    EXPECT_FALSE(screen->ErrorText()->gameObject().activeSelf());

    Fail(528000);
    EXPECT_TRUE(screen->NoInternetParent()->activeInHierarchy());
    EXPECT_TRUE(screen->ErrorText()->gameObject().activeInHierarchy());
    EXPECT_EQ("528000", screen->ErrorText()->text());

    Fail(1032);
    // Codes are added in the order they arrive, with a comma and a space between them and none
    // before the first.
    EXPECT_EQ("528000, 1032", screen->ErrorText()->text());
    // Showing a failure is ordinary work for the screen and must not log an error of its own.
    EXPECT_TRUE(Log().Records(Platform::LogType::Error).empty()) << Log().Dump();
}

TEST_F(LoadingScreenTest, TheMessageBlamesTheDataFolderOnlyWhenAStartUpThrewWithoutOne) {
    TestSupport::TempDataFolder folder;
    // An ordinary file stands where the data path would need a folder.
    const std::string blocker = folder.File("a-file");
    Platform::Files::WriteAllText(blocker, "");
    // The codes are reported in order to one fresh screen, and the message is what it must show
    // after the last of them.
    struct Case {
        std::vector<int> codes;
        bool folderBroken;
        const char* message;
    };
    // The same code can lead to either message: 505000 blames the folder only when the folder is
    // broken. In the second case 508000 blames it first, and 505010, which alone gives the
    // connection message, does not take that back.
    const std::vector<Case> cases = {
        {{505000}, true, LoadingScreen::DataFolderFailureMessage},
        {{508000, 505010}, true, LoadingScreen::DataFolderFailureMessage}, // the folder stays blamed
        {{505010}, true, LoadingScreen::ConnectionFailureMessage},         // the login itself failed
        {{505000}, false, LoadingScreen::ConnectionFailureMessage},
        {{554100}, true, LoadingScreen::DataFolderFailureMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.codes) + (c.folderBroken ? " broken" : " sound"));
        // Under a file, the data folder can never be made.
        Platform::Files::SetPersistentDataPath(c.folderBroken ? blocker + "/data" : folder.Path());
        // SetUp has already opened a screen, and a blamed folder stays blamed, so each case needs
        // a new screen. The old one is destroyed first, so that it does not hear the codes too.
        Platform::DestroyImmediate(root);
        Open();
        EXPECT_EQ(LoadingScreen::ConnectionFailureMessage, screen->MessageText()->text());
        for (int code : c.codes) {
            Fail(code);
        }
        // The message is read only after a frame, unlike the codes, which the tests above read
        // straight after the trigger.
        RunFrames(1);
        EXPECT_EQ(c.message, screen->MessageText()->text());
    }
    // The last case leaves the path below the blocking file, so it is pointed at the real folder
    // again.
    Platform::Files::SetPersistentDataPath(folder.Path());
}

TEST_F(LoadingScreenTest, AFailureReportedOnAnotherThreadIsShownOnTheMainThread) {
    FinishSplash();
    std::thread worker([] { Fail(2041); });
    // After the join the failure has been fully reported, so an unchanged view means that the work
    // is waiting for the main thread and not that the worker was late.
    worker.join();
    // Nothing of the view is touched off the main thread.
    EXPECT_FALSE(screen->NoInternetParent()->activeSelf());
    EXPECT_EQ("", screen->ErrorText()->text());
    RunFrames(1);
    EXPECT_TRUE(screen->NoInternetParent()->activeInHierarchy());
    EXPECT_EQ("2041", screen->ErrorText()->text());
}

TEST_F(LoadingScreenTest, ATapOnRetryHidesThePanelAndRestartsTheGame) {
    FinishSplash();
    Fail(528000);
    // Drops the two entries from the splash's end, so only what the tap causes is compared.
    fired.clear();

    // The layout has to be up to date before the corners are read, or the tap could miss the
    // button.
    Platform::UI::Canvas::ForceUpdateCanvases();
    auto corners = Platform::UI::RectTransform::Of(screen->RetryBtn()->gameObject())->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle of the button.
    const Platform::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    auto tapped = Platform::UI::UIInput::Tap(centre);
    ASSERT_TRUE(tapped);
    // Compares the objects themselves: the tap must land on the button and not on something lying
    // over it.
    EXPECT_EQ(&screen->RetryBtn()->gameObject(), tapped.get());

    EXPECT_EQ((std::vector<std::string>{Restart()}), fired);
    EXPECT_FALSE(screen->NoInternetParent()->activeSelf());
}

TEST_F(LoadingScreenTest, BootstrapCompleteHidesTheScreenWithoutDestroyingIt) {
    FinishSplash();
    EventManager::Instance().Trigger(CoreEvents::Bootstrap::Trigger_BootstrapComplete);
    EXPECT_FALSE(root->activeSelf());
    // An ordinary Destroy takes effect only later in the frame, so frames must pass before the
    // screen can be said to have survived.
    RunFrames(2);
    EXPECT_FALSE(root->IsDestroyed());
    EXPECT_FALSE(screen->IsDestroyed());
    // Still listening while hidden.
    EventManager::Instance().Trigger(CoreEvents::Bootstrap::Trigger_LoadingPercentageChanged, 0.5f);
    EXPECT_EQ("50%", screen->LoadingPercent()->text());
}

TEST_F(LoadingScreenTest, DestroyingTheScreenRemovesEveryListener) {
    auto& bus = EventManager::Instance();
    const std::vector<EventKey> keys = {CoreEvents::Bootstrap::Trigger_LoadingPercentageChanged,
                                        CoreEvents::Bootstrap::Trigger_BootstrapComplete,
                                        CoreEvents::CoreEngine::Trigger_ManagerFailed};
    for (EventKey key : keys) {
        // Exactly one listener each, so the zeros checked later prove a removal and not that
        // nothing was ever attached.
        EXPECT_EQ(1u, bus.ListenerCount(key)) << key.Text();
    }
    EXPECT_EQ(1u, screen->RetryBtn()->onClick().GetRuntimeListenerCount());
    // These references keep the splash and the button readable after the screen is gone.
    auto splash = screen->SplashAnim();
    auto retry = screen->RetryBtn();

    // The splash is still playing, so its tweens and its completion subscription are there to be
    // cleaned up.
    RunTo(1.0f); // mid-splash
    Platform::Destroy(root);
    // Destroy is deferred, and the counts are right only after this frame has carried it out.
    RunFrames(1);
    for (EventKey key : keys) {
        EXPECT_EQ(0u, bus.ListenerCount(key)) << key.Text();
    }
    EXPECT_EQ(0u, retry->onClick().GetRuntimeListenerCount());
    EXPECT_EQ(0u, splash->AnimationCompleted.SubscriberCount());
    EXPECT_EQ(0, Platform::Tweens::ActiveCount());

    // What comes later reaches nothing of the old screen.
    Fail(528000);
    bus.Trigger(CoreEvents::Bootstrap::Trigger_LoadingPercentageChanged, 0.5f);
    // Runs on so that a leftover tween or listener would have time to act. An empty list also
    // shows that the interrupted splash never reported its end.
    RunTo(5.0f);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(Log().Records(Platform::LogType::Error).empty()) << Log().Dump();
}

} // namespace LoadingTests
