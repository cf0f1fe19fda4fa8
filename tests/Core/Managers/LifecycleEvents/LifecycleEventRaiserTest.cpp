/*
 * Covers the scene object that turns the application's pause, focus, quit and frame callbacks into
 * subscriber events, static state, breadcrumbs and a main-thread queue. The fixture subscribes to
 * the raiser and to the breadcrumb trigger, so each notification can be followed on both paths in
 * order. Tests change the application state through App() and run frames by hand; queued actions
 * and the focused clock move on with those frames. The raiser is a static single instance, so it
 * has to be reset around each test.
 */
#include "Core/Managers/LifecycleEvents/LifecycleEventRaiser.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Settings/CRMSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Scene/Scene.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;
using namespace VIDazedize::Managers;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::LifecycleEvents::LifecycleEventRaiser;
using VIDazedize::Utils::Extensions;
using Strings = std::vector<std::string>;

namespace {

class LifecycleEventRaiserTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        // Drops an instance left from before, so that Instance below gives a raiser with no old
        // subscribers, actions or flags.
        LifecycleEventRaiser::ResetForTests();
        Bus().AddEventListener(CoreEvents::Crash::Trigger_SendLogMessage,
                               EventListener([this](const ArgsPtr& args) {
                                   breadcrumbs.push_back(Extensions::GetNextArgAndDispose<std::string>(args));
                               }));
        raiser = LifecycleEventRaiser::Instance();
        raiser->ApplicationPause += [this](bool paused) { events.push_back(paused ? "pause" : "unpause"); };
        raiser->ApplicationFocus +=
            [this](bool hasFocus) { events.push_back(hasFocus ? "focus" : "unfocus"); };
        raiser->ApplicationQuit += [this] { events.push_back("quit"); };
        RunFrames(1);
    }
    void TearDown() override {
        // The fixture's own reference goes first, then the application, and the static state last,
        // once no more callbacks can reach it.
        raiser.reset();
        CoreTestFixture::TearDown();
        LifecycleEventRaiser::ResetForTests();
    }

    std::shared_ptr<LifecycleEventRaiser> raiser;
    Strings breadcrumbs;
    Strings events;
};

TEST_F(LifecycleEventRaiserTest, PauseFocusAndQuitBecomeEventsFlagsAndBreadcrumbs) {
    EXPECT_TRUE(LifecycleEventRaiser::IsApplicationRunning());
    App().SetFocus(false);
    EXPECT_FALSE(LifecycleEventRaiser::IsApplicationRunning());
    App().SetPause(true);
    App().SetPause(false);
    // The application is still out of focus here, yet counts as running because the unpause came
    // last. Pause and focus are not combined.
    EXPECT_TRUE(LifecycleEventRaiser::IsApplicationRunning()) << "the last notification decides";
    App().SetFocus(true);
    EXPECT_FALSE(LifecycleEventRaiser::HasApplicationQuit());
    App().Quit();
    EXPECT_TRUE(LifecycleEventRaiser::HasApplicationQuit());

    EXPECT_EQ((Strings{"unfocus", "pause", "unpause", "focus", "quit"}), events);
    EXPECT_EQ((Strings{"OnApplicationFocus False", "OnApplicationPause True", "OnApplicationPause False",
                       "OnApplicationFocus True", "OnApplicationQuit"}),
              breadcrumbs);
}

TEST_F(LifecycleEventRaiserTest, TheFocusedClockCountsOnlyRunningTime) {
    const float frame = static_cast<float>(App().FrameSeconds());
    const float start = LifecycleEventRaiser::RealtimeSinceStartupFocusedTime();
    RunFrames(60);
    const float running = LifecycleEventRaiser::RealtimeSinceStartupFocusedTime();
    // Sixty frames add one second to the clock, so a frame lasts a sixtieth of a second in this
    // fixture.
    EXPECT_NEAR(start + 1.0f, running, 1e-4f);

    // Ten seconds in the background without frames.
    App().SetPause(true);
    App().AdvanceRealtime(10);
    App().SetPause(false);
    RunFrames(1);
    const float afterPause = LifecycleEventRaiser::RealtimeSinceStartupFocusedTime();
    // The ten seconds must be left out. One frame is allowed for, because a frame was run after
    // the unpause.
    EXPECT_LE(afterPause - running, frame + 1e-4f);

    // Out of focus while frames go on (the application runs in the background).
    App().SetFocus(false);
    // 600 frames are ten seconds of running loop, so the clock has to look at focus and cannot
    // simply add up frames.
    RunFrames(600);
    App().SetFocus(true);
    RunFrames(1);
    EXPECT_LE(LifecycleEventRaiser::RealtimeSinceStartupFocusedTime() - afterPause, frame + 1e-4f);
}

TEST_F(LifecycleEventRaiserTest, QueuedActionsRunOnceOnTheMainThreadInTheNextFrame) {
    const auto mainThread = std::this_thread::get_id();
    Strings ran;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        raiser->RunOnceOnMainThreadEnqueue([&] {
            ran.push_back("from worker");
            threads.push_back(std::this_thread::get_id());
        });
    });
    // Joined before the main thread queues its own actions, which fixes the order: the worker's
    // action is first.
    worker.join();
    // A null action is accepted and skipped silently; the single error expected below belongs to
    // the throwing action.
    raiser->RunOnceOnMainThreadEnqueue(nullptr);
    raiser->RunOnceOnMainThreadEnqueue([&] {
        ran.push_back("outer");
        // Queued while the queue drains: runs in the same drain.
        raiser->RunOnceOnMainThreadEnqueue([&] { ran.push_back("inner"); });
    });
    raiser->RunOnceOnMainThreadEnqueue([] { throw std::runtime_error("broken action"); });
    raiser->RunOnceOnMainThreadEnqueue([&] { ran.push_back("after the broken one"); });
    EXPECT_TRUE(ran.empty());

    RunFrames(1);
    // The inner action is appended behind those already waiting, so it comes last, after the
    // throwing action and the one queued behind it. The exception costs only its own action.
    EXPECT_EQ((Strings{"from worker", "outer", "after the broken one", "inner"}), ran);
    EXPECT_EQ((std::vector<std::thread::id>{mainThread}), threads);
    const auto errors = Log().Records(LogType::Error);
    ASSERT_EQ(1u, errors.size()) << Log().Dump();
    EXPECT_NE(std::string::npos,
              errors[0].message.find("Exception thrown on calling action on main thread. Exception: "));
    EXPECT_EQ("LifecycleEventRaiser", errors[0].callerType);
    EXPECT_TRUE(Log().Contains(LogType::Error, "broken action"));

    // More frames with an empty queue: the four entries must not grow.
    RunFrames(3);
    EXPECT_EQ(4u, ran.size()) << "each action runs once";
}

TEST_F(LifecycleEventRaiserTest, AFailingSubscriberIsLoggedAndTheOthersStillRun) {
    int frames = 0;
    raiser->FrameUpdate += [] { throw std::runtime_error("subscriber broke"); };
    // Subscribed after the throwing handler, so its count of 2 over two frames shows that the
    // exception neither ends the dispatch nor removes later subscribers.
    raiser->FrameUpdate += [&frames] { ++frames; };
    raiser->ApplicationFocus += [](bool) { throw std::runtime_error("focus subscriber broke"); };
    RunFrames(2);
    EXPECT_EQ(2, frames);
    App().SetFocus(false);
    EXPECT_EQ((Strings{"unfocus"}), events);
    EXPECT_TRUE(Log().Contains(LogType::Error, "subscriber broke"));
    EXPECT_TRUE(Log().Contains(LogType::Error, "focus subscriber broke"));
    // A handler that throws must be logged as such and not be mistaken for an empty one.
    EXPECT_FALSE(Log().Contains(LogType::Error, "Error trying to dispatch a null action."));
}

TEST_F(LifecycleEventRaiserTest, SurvivesSceneLoadsAsTheOneInstance) {
    EXPECT_EQ("LifecycleEventRaiser", raiser->gameObject().name());
    Scene::RegisterBuilder("Other", [](Scene&) {});
    // Loading another scene would normally destroy the objects of the old one. The raiser has to
    // outlive it with its subscribers, which the focus event below confirms.
    App().ActiveScene().LoadSceneImmediate("Other");
    // Builders are registered statically, so this one is removed before it can reach other tests.
    Scene::ClearBuilders();
    EXPECT_FALSE(raiser->IsDestroyed());
    EXPECT_EQ(raiser, LifecycleEventRaiser::Instance());
    App().SetFocus(false);
    EXPECT_EQ((Strings{"unfocus"}), events);
}

TEST_F(LifecycleEventRaiserTest, NativeAdCloseSendsItsAnalyticsAndOffersTheAdRemovalContent) {
    Strings analytics;
    Strings popups;
    Bus().AddEventListener(CoreEvents::Analytics::Trigger_AnalyticEvent,
                           EventListener([&](const ArgsPtr& args) {
                               analytics.push_back(Extensions::GetNextArg<std::string>(args));
                               // The event carries its name and nothing more. The cursor is
                               // released by hand because GetNextArg, unlike GetNextArgAndDispose,
                               // leaves the arguments open.
                               EXPECT_EQ(1u, args->Length());
                               args->ReleaseCursor();
                           }));
    Bus().AddEventListener(CoreEvents::CRM::Trigger_ShowCRMGenericPopup,
                           EventListener([&](const ArgsPtr& args) {
                               popups.push_back(Extensions::GetNextArgAndDispose<std::string>(args));
                           }));

    raiser->NoticeAdClosePressed("ignored");
    EXPECT_EQ((Strings{"AnalyticsEvent.NativeAdCloseBtnPressed"}), analytics);
    // The analytics event goes out in any case, but the popup needs a content id from the CRM
    // settings, and no handler answers for them yet.
    EXPECT_TRUE(popups.empty()) << "no CRM settings: nothing more";

    auto crm = std::make_shared<VIDazedize::Settings::CRMSettingsBase>();
    crm->RemoveAdCRMContentID = "NoAdsOffer";
    Bus().SetRequestListener(CoreEvents::VIDazedizeAppSettings::Request_GetCRMSettings,
                             RequestHandler([crm](const ArgsPtr&) { return Value(crm); }));
    raiser->NoticeAdClosePressed("");
    // The second press is counted again, and the configured id now goes to the popup trigger
    // unchanged. The text passed in plays no part in either call.
    EXPECT_EQ(2u, analytics.size());
    EXPECT_EQ((Strings{"NoAdsOffer"}), popups);
}

} // namespace
