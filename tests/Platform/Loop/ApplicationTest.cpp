/*
 * Drives an Application frame by frame on a manual clock and checks its time keeping, fixed steps,
 * life-cycle events, posted work and shutdown. Handlers and posted jobs record what happens in
 * locals of the test, which are compared once the frames or threads are through. Shutdown belongs
 * to the main thread, and once it has run, a further Frame throws and newly posted work is
 * cancelled instead of run.
 */
#include "Platform/Loop/Application.h"
#include "Platform/Loop/Time.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/SceneObject.h"
#include "Support/LoopFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;

namespace {
class ApplicationTest : public TestSupport::LoopFixture {};
} // namespace

TEST_F(ApplicationTest, TimeAdvancesPerFrameWithTheScaleAndTheCap) {
    EXPECT_EQ(0, Time::frameCount());
    // The clock moves 1/60 s per frame, so 60 frames make one second of both game time and
    // unscaled time.
    RunFrames(60);
    EXPECT_EQ(60, Time::frameCount());
    EXPECT_NEAR(1.0, Time::timeAsDouble(), 1e-9);
    EXPECT_NEAR(1.0, Time::unscaledTimeAsDouble(), 1e-9);
    EXPECT_NEAR(1.0 / 60, Time::deltaTime(), 1e-6);

    Time::SetTimeScale(2.f);
    // 30 frames are 0.5 s of real time. At scale 2 they add 1.0 s of game time, giving 2.0 against
    // 1.5 unscaled, and each frame's delta doubles to 2/60.
    RunFrames(30);
    EXPECT_NEAR(2.0, Time::timeAsDouble(), 1e-6);
    EXPECT_NEAR(1.5, Time::unscaledTimeAsDouble(), 1e-6);
    EXPECT_NEAR(2.0 / 60, Time::deltaTime(), 1e-6);
}

TEST_F(ApplicationTest, FixedStepsCatchUpWithGameTime) {
    int steps = 0;
    double lastDelta = 0;
    // Inside a fixed step deltaTime reads the step length of 0.02 and not the frame's own delta.
    // One second of game time therefore gives 1 / 0.02 = 50 steps.
    App().fixedStep += [&](double delta) {
        ++steps;
        lastDelta = delta;
        EXPECT_TRUE(Time::inFixedTimeStep());
        EXPECT_NEAR(0.02, Time::deltaTime(), 1e-7);
    };
    AdvanceSeconds(1.0);
    EXPECT_EQ(50, steps);
    EXPECT_NEAR(0.02, lastDelta, 1e-9);
    EXPECT_FALSE(Time::inFixedTimeStep());

    Time::SetTimeScale(0.f);
    AdvanceSeconds(1.0);
    EXPECT_EQ(50, steps) << "no fixed steps while game time stands still";
}

TEST_F(ApplicationTest, RunUntilStopsWhenThePredicateHoldsOrAfterMaxFrames) {
    EXPECT_TRUE(RunUntil([] { return Time::frameCount() >= 5; }));
    EXPECT_EQ(5, Time::frameCount());
    // A predicate that never holds uses up all 7 frames, which takes the count from 5 to 12.
    EXPECT_FALSE(RunUntil([] { return false; }, 7));
    EXPECT_EQ(12, Time::frameCount());
}

TEST_F(ApplicationTest, LifeCycleNotificationsAreRaisedOncePerChange) {
    std::vector<std::string> seen;
    App().focusChanged += [&](bool focus) { seen.push_back(focus ? "focus" : "blur"); };
    App().pauseChanged += [&](bool paused) { seen.push_back(paused ? "pause" : "resume"); };
    App().quitting += [&] { seen.push_back("quit"); };
    // The application starts out focused, so this call changes nothing and raises nothing. With
    // the repeated SetFocus(false) and Quit also silent, seven calls leave four entries.
    App().SetFocus(true);
    App().SetPause(true);
    App().SetFocus(false);
    App().SetFocus(false);
    App().SetPause(false);
    App().Quit();
    App().Quit();
    EXPECT_EQ((std::vector<std::string>{"pause", "blur", "resume", "quit"}), seen);
    EXPECT_TRUE(App().isQuitting());
}

// A paused application is a phone's app in the background: no game time passes there, though frames run.
TEST_F(ApplicationTest, WhilePausedGameTimeStandsStillAndRealTimeGoesOn) {
    AdvanceSeconds(1);
    const float game = Time::time();
    const float unscaled = Time::unscaledTime();
    App().SetFocus(false);
    App().SetPause(true);
    // Frames keep running for these 30 seconds: unscaled time moves on by about 30, while game
    // time keeps its value and its delta is zero.
    AdvanceSeconds(30);
    EXPECT_FLOAT_EQ(game, Time::time());
    EXPECT_EQ(0.0f, Time::deltaTime());
    EXPECT_GT(Time::unscaledTime(), unscaled + 29);
    App().SetPause(false);
    App().SetFocus(true);
    AdvanceSeconds(1);
    EXPECT_NEAR(game + 1, Time::time(), 0.05);
}

TEST_F(ApplicationTest, OnlyOneLoopAtATimeAndFramesAreNotReentrant) {
    EXPECT_THROW(Application second, InvalidOperationException);
    // The job runs from within the frame that RunFrames starts, so its own call to Frame is a
    // nested one.
    App().PostToMainThread([&] { EXPECT_THROW(App().Frame(), InvalidOperationException); });
    RunFrames(1);
    EXPECT_EQ(&App(), &Application::Current());
}

TEST_F(ApplicationTest, WorkPostedAfterShutdownIsGivenUpAtOnce) {
    App().Shutdown();
    bool ran = false;
    bool cancelled = false;
    // Posting from the main thread lets the cancel callback run inside the call itself, with no
    // frame or second Shutdown needed.
    App().PostToMainThread([&] { ran = true; }, [&] { cancelled = true; });
    App().PostToThreadPool([&] { ran = true; }, [&] { cancelled = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(cancelled);
    EXPECT_THROW(App().Frame(), InvalidOperationException);
}

TEST_F(ApplicationTest, WorkOtherThreadsPostAfterShutdownIsCancelledOnTheMainThread) {
    App().Shutdown();
    const auto mainThread = std::this_thread::get_id();
    bool ran = false;
    std::vector<std::thread::id> cancelledOn;
    std::thread other([&] {
        App().PostToMainThread([&] { ran = true; },
                               [&] { cancelledOn.push_back(std::this_thread::get_id()); });
        App().PostToThreadPool([&] { ran = true; },
                               [&] { cancelledOn.push_back(std::this_thread::get_id()); });
    });
    // Joining first makes it certain that both posts have been made, and lets the main thread read
    // the vector without a race.
    other.join();
    EXPECT_TRUE(cancelledOn.empty()) << "given up on the main thread, not on the posting one";
    App().Shutdown(); // a later call cancels what arrived since; so does the destructor
    EXPECT_FALSE(ran);
    EXPECT_EQ((std::vector<std::thread::id>{mainThread, mainThread}), cancelledOn);
}

TEST_F(ApplicationTest, AShutdownFromAnotherThreadIsRefusedAndRunsNoCancelPathThere) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> cancelledOn;
    App().PostToMainThread([] {}, [&] { cancelledOn.push_back(std::this_thread::get_id()); });
    bool refused = false;
    std::thread other([&] {
        // The exception has to be caught here, since one that leaves a thread's function ends the
        // whole process.
        try {
            App().Shutdown();
        } catch (const InvalidOperationException& e) {
            refused = std::string(e.what()).find("main thread") != std::string::npos;
        }
    });
    other.join();
    EXPECT_TRUE(refused);
    EXPECT_TRUE(cancelledOn.empty());
    EXPECT_FALSE(App().IsShuttingDown());
    // The refused call left the queued work in place, so this one finds it and cancels it exactly
    // once, on the main thread.
    App().Shutdown();
    EXPECT_EQ((std::vector<std::thread::id>{mainThread}), cancelledOn);
}

namespace {

// Lets a test run any code from within a component's update. The check is needed because calling
// an empty std::function throws.
class Updating : public Component {
public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) {
            onUpdate();
        }
    }
};

} // namespace

// Where the shutdown comes from: a job of the main queue, or a component's update.
class ShutdownInsideAFrameTest : public TestSupport::LoopFixture,
                                 public ::testing::WithParamInterface<bool> {};

TEST_P(ShutdownInsideAFrameTest, EndsThatFrame) {
    std::vector<std::string> after;
    // These three handlers stand for the later stages of a frame; an entry from one of them means
    // the frame went on after the shutdown.
    App().fixedStep += [&](double) { after.push_back("fixed step"); };
    App().animationStep += [&] { after.push_back("animation step"); };
    App().render += [&] { after.push_back("render"); };
    auto shutDown = [&] { App().Shutdown(); };
    if (GetParam()) {
        SceneObject::Create("Quitter")->AddComponent<Updating>()->onUpdate = shutDown;
    } else {
        App().PostToMainThread(shutDown);
    }
    // With steps of 0.02 s, 0.05 s covers two of them and leaves 0.01 s over.
    App().GetManualClock()->Advance(0.05); // a frame with two fixed steps due
    App().Frame();
    EXPECT_TRUE(App().IsShuttingDown());
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(after.empty()) << after.front();
    EXPECT_THROW(App().Frame(), InvalidOperationException);
}

INSTANTIATE_TEST_SUITE_P(FromAQueuedJobOrAComponent, ShutdownInsideAFrameTest, ::testing::Bool());
