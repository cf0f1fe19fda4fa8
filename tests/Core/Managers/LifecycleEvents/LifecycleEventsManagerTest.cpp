/*
 * Tests the manager that republishes the raiser's notifications on the event bus and answers
 * requests about focus, the main thread and deferred actions. The raiser exists first and follows
 * the application on its own; the manager subscribes to it on start and lets go on Dispose, so
 * publication is limited to the time between. The fixture writes each published event into
 * triggers in order, because the place of "resume" among pause and focus is what several tests are
 * about. RunOnce goes through the bus, as other code would, and its actions run in the next frame.
 */
#include "Core/Managers/LifecycleEvents/LifecycleEventsManager.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/LifecycleEvents/LifecycleEventRaiser.h"
#include "Core/Networking/Networking.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/ManagedThreadId.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;
using namespace VIDazedize::Managers;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::LifecycleEvents::LifecycleEventRaiser;
using VIDazedize::Managers::LifecycleEvents::LifecycleEventsManager;
using VIDazedize::Network::Networking;
using VIDazedize::Utils::Extensions;
using Action = LifecycleEventsManager::Action;
using Strings = std::vector<std::string>;

namespace {

// The raiser and Networking hold static state, so both are reset before and after each test. On
// teardown the manager is released first, while the application and raiser it subscribes to are
// still there.
class LifecycleEventsManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        LifecycleEventRaiser::ResetForTests();
        Networking::Instance().ResetForTests();
        // The raiser exists from the application's load on.
        LifecycleEventRaiser::StaticInitializeBeforeSceneLoad();
        Record(CoreEvents::LifecycleEvents::Trigger_OnApplicationPause, "pause");
        Record(CoreEvents::LifecycleEvents::Trigger_OnApplicationFocus, "focus");
        Bus().AddEventListener(CoreEvents::LifecycleEvents::Trigger_OnApplicationResumeFocus,
                               EventListener([this](const ArgsPtr&) { triggers.push_back("resume"); }));
        Bus().AddEventListener(CoreEvents::LifecycleEvents::Trigger_OnApplicationQuit,
                               EventListener([this](const ArgsPtr&) { triggers.push_back("quit"); }));
    }
    void TearDown() override {
        manager.reset();
        CoreTestFixture::TearDown();
        Networking::Instance().ResetForTests();
        LifecycleEventRaiser::ResetForTests();
    }

    // Writes the event as text with its flag, for example "pause(true)". The name is copied into
    // the listener, which outlives this call.
    void Record(EventKey key, std::string name) {
        Bus().AddEventListener(key, EventListener(this, name, [this, name](const ArgsPtr& args) {
                                   const bool value = Extensions::GetNextArgAndDispose<bool>(args);
                                   triggers.push_back(name + "(" + (value ? "true" : "false") + ")");
                               }));
    }

    // The thread that calls this becomes the manager's main thread. EXPECT is used because the
    // ASSERT macros cannot be used in a function that returns a value.
    std::shared_ptr<LifecycleEventsManager> StartManager() {
        auto started = std::make_shared<LifecycleEventsManager>(ManagedThreadId::Current());
        started->StartInitializing();
        EXPECT_TRUE(started->IsInitialized());
        return started;
    }

    // Gives 1 when a live manager has queued the action, and 0 when no handler is registered.
    int RunOnce(Action action) {
        return Bus().Request<int>(CoreEvents::LifecycleEvents::Request_RunOnceOnMainThread,
                                  std::move(action));
    }

    std::shared_ptr<LifecycleEventsManager> manager;
    Strings triggers;
};

TEST_F(LifecycleEventsManagerTest, GoingToTheBackgroundAndBackGivesOneResume) {
    manager = StartManager();
    App().SetFocus(false);
    App().SetPause(true);
    App().SetPause(false);
    App().SetFocus(true);
    // The resume belongs to the unpause, although focus is not back yet. The focus that follows
    // adds no second one, and the log line for the other order stays absent.
    EXPECT_EQ((Strings{"focus(false)", "pause(true)", "pause(false)", "resume", "focus(true)"}), triggers);
    EXPECT_FALSE(Log().Contains(LogType::Info, "Application regained focus after pause."));

    App().Quit();
    EXPECT_EQ("quit", triggers.back());
}

TEST_F(LifecycleEventsManagerTest, FocusBeforeUnpauseResumesOnBoth) {
    manager = StartManager();
    App().SetFocus(false);
    App().SetPause(true);
    App().SetFocus(true);
    App().SetPause(false);
    // With focus back while still paused, the focus event brings a resume of its own and the
    // unpause another. The log line marks the first of them, hence its count of 1.
    EXPECT_EQ((Strings{"focus(false)", "pause(true)", "focus(true)", "resume", "pause(false)", "resume"}),
              triggers);
    EXPECT_EQ(1u, Log().Count(LogType::Info, "Application regained focus after pause."));
}

TEST_F(LifecycleEventsManagerTest, TheHttpLayerHearsOfAGainFirstAndOfALossLast) {
    manager = StartManager();
    // Holds what the HTTP layer believed at the moment each focus event was published, which the
    // state after the call cannot show.
    std::vector<bool> networkingInFocusWhenTriggered;
    Bus().AddEventListener(CoreEvents::LifecycleEvents::Trigger_OnApplicationFocus,
                           EventListener([&](const ArgsPtr&) {
                               networkingInFocusWhenTriggered.push_back(Networking::Instance().IsInFocus());
                           }));
    auto inFocus = [] { return Bus().Request<bool>(CoreEvents::LifecycleEvents::Request_IsAppInFocus); };
    EXPECT_TRUE(inFocus());

    App().SetFocus(false);
    EXPECT_FALSE(Networking::Instance().IsInFocus());
    EXPECT_FALSE(inFocus());
    App().SetFocus(true);
    EXPECT_TRUE(Networking::Instance().IsInFocus());
    EXPECT_TRUE(inFocus());
    // Told after the loss was published, before the gain was.
    EXPECT_EQ((std::vector<bool>{true, true}), networkingInFocusWhenTriggered);
}

TEST_F(LifecycleEventsManagerTest, RunOnceQueuesActionsFromAnyThreadForTheNextFrame) {
    manager = StartManager();
    const auto mainThread = std::this_thread::get_id();
    Strings ran;
    std::vector<std::thread::id> threads;
    // Starts at a value that no answer uses, so an answer that did not arrive would be noticed.
    int workerAnswer = -1;
    std::thread worker([&] {
        workerAnswer = RunOnce([&] {
            ran.push_back("from worker");
            threads.push_back(std::this_thread::get_id());
        });
    });
    worker.join();
    EXPECT_EQ(1, workerAnswer);
    EXPECT_EQ(1, RunOnce([&] {
                  ran.push_back("outer");
                  // Queued from inside a running action: the request must not block, and the
                  // action still runs in the same frame, behind "last".
                  RunOnce([&] { ran.push_back("inner"); });
              }));
    EXPECT_EQ(1, RunOnce([] { throw std::runtime_error("broken action"); }));
    // An empty action is answered like any other and then skipped. It leaves no error, as the
    // count of one below shows.
    EXPECT_EQ(1, RunOnce(Action{}));
    EXPECT_EQ(1, RunOnce([&] { ran.push_back("last"); }));
    EXPECT_TRUE(ran.empty());

    RunFrames(1);
    EXPECT_EQ((Strings{"from worker", "outer", "last", "inner"}), ran);
    EXPECT_EQ((std::vector<std::thread::id>{mainThread}), threads);
    const auto errors = Log().Records(LogType::Error);
    ASSERT_EQ(1u, errors.size()) << Log().Dump();
    EXPECT_NE(std::string::npos,
              errors[0].message.find("Exception thrown on calling action on main thread. Exception: "));
    EXPECT_NE(std::string::npos, errors[0].message.find("broken action"));
    EXPECT_EQ("LifecycleEventsManager", errors[0].callerType);

    RunFrames(2);
    EXPECT_EQ(4u, ran.size()) << "each action runs once";
}

TEST_F(LifecycleEventsManagerTest, RunOnceWithoutAnArgumentArrayAnswersZero) {
    manager = StartManager();
    Value answer;
    // The request itself succeeds because a handler is registered; it is the handler that answers
    // 0 for a null argument array.
    ASSERT_TRUE(Bus().Request(CoreEvents::LifecycleEvents::Request_RunOnceOnMainThread, answer, nullptr));
    int number = -1;
    ASSERT_TRUE(answer.TryGet(number));
    EXPECT_EQ(0, number);
    // An array without an action is queued and skipped.
    EXPECT_EQ(1, Bus().Request<int>(CoreEvents::LifecycleEvents::Request_RunOnceOnMainThread,
                                    std::make_shared<Args>()));
    RunFrames(1);
    EXPECT_EQ(0u, Log().Count(LogType::Error)) << Log().Dump();
}

TEST_F(LifecycleEventsManagerTest, AQueuedRequestMadeBeforeTheManagerIsLiveRunsOnceItIs) {
    int runs = 0;
    std::thread worker([&] {
        // No handler exists at this point, so the bus keeps the request. The frame below passes
        // without running it.
        Bus().CallbackRequest(CoreEvents::LifecycleEvents::Request_RunOnceOnMainThread,
                              Action([&runs] { ++runs; }));
    });
    worker.join();
    RunFrames(1);
    EXPECT_EQ(0, runs);

    manager = StartManager();
    // Registering the handler hands the kept request over to the manager's queue, so the action
    // still has to wait for a frame.
    EXPECT_EQ(0, runs) << "queued, not run, at registration";
    RunFrames(1);
    EXPECT_EQ(1, runs);
}

TEST_F(LifecycleEventsManagerTest, MainThreadCheckComparesManagedThreadIds) {
    manager = StartManager();
    // The check compares the id passed in with the main thread's id and does not look at the
    // calling thread. A worker asking with mainId therefore gets true.
    auto check = [](int id) {
        return Bus().Request<bool>(CoreEvents::LifecycleEvents::Request_MainThreadCheck, id);
    };
    const int mainId = ManagedThreadId::Current();
    EXPECT_TRUE(check(mainId));
    // Both flags start as the opposite of what is expected, so a worker that failed to set them
    // would fail the test.
    bool workerOwn = true;
    bool workerMain = false;
    std::thread worker([&] {
        workerOwn = check(ManagedThreadId::Current());
        workerMain = check(mainId);
    });
    worker.join();
    EXPECT_FALSE(workerOwn);
    EXPECT_TRUE(workerMain);

    // Made from the engine's native main-thread id, the manager knows the same thread.
    manager->Dispose();
    // The first manager is disposed before this one starts, so the answer below comes from the new
    // one.
    manager = std::make_shared<LifecycleEventsManager>(std::this_thread::get_id());
    manager->StartInitializing();
    EXPECT_TRUE(check(mainId));
}

TEST_F(LifecycleEventsManagerTest, NothingIsPublishedBeforeStartOrAfterDispose) {
    manager = std::make_shared<LifecycleEventsManager>(ManagedThreadId::Current());
    App().SetPause(true);
    EXPECT_TRUE(triggers.empty());
    EXPECT_FALSE(LifecycleEventRaiser::IsApplicationRunning()) << "the raiser follows all the same";
    // Undone before the manager starts, and the later check for empty triggers shows that the
    // earlier pause is not published afterwards.
    App().SetPause(false);

    manager->StartInitializing();
    int runs = 0;
    RunOnce([&runs] { ++runs; });
    auto raiser = LifecycleEventRaiser::Instance();
    // Counted relative to the current number, since the manager need not be the only subscriber.
    // Dispose has to take away exactly one.
    const size_t frameSubscribers = raiser->FrameUpdate.SubscriberCount();
    EXPECT_TRUE(manager->Dispose());
    EXPECT_EQ(frameSubscribers - 1, raiser->FrameUpdate.SubscriberCount());
    App().SetPause(true);
    App().SetFocus(false);
    // Pause, focus loss and frames reach the raiser but not the bus, and the action queued before
    // Dispose is dropped and not run late.
    RunFrames(2);
    EXPECT_TRUE(triggers.empty());
    EXPECT_EQ(0, runs) << "actions left in a disposed manager never run";
    EXPECT_EQ(0, RunOnce([&runs] { ++runs; })) << "no handler any more";

    // The restart's new manager starts with an empty queue and publishes again.
    App().SetPause(false);
    App().SetFocus(true);
    manager = StartManager();
    App().SetPause(true);
    RunFrames(1);
    // One entry in all: nothing from the time without a manager is made up for, and the old
    // manager does not publish a second copy.
    EXPECT_EQ((Strings{"pause(true)"}), triggers);
    EXPECT_EQ(0, runs);
}

} // namespace
