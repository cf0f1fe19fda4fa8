/*
 * Exercises the task helpers, from delays and time limits to sequential runs and failure handling,
 * on a simulated application whose frames and clocks the tests move by hand. Foreground timing
 * depends on the pause and focus events of the LifecycleEventRaiser, so the fixture sets up a
 * fresh raiser for each test, and tests count its subscribers to see whether a helper has let go.
 * A typical test starts a helper, advances to just short of the expected moment, checks that the
 * task is open, then steps past it. The logging test instead pumps until another thread has
 * written its record.
 */
#include "Core/TalvirUtils/TaskExtensions.h"
#include "Core/CoreTestFixture.h"
#include "Core/Managers/LifecycleEvents/LifecycleEventRaiser.h"
#include "Platform/Loop/Time.h"
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Support/TaskFailure.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;
using VIDazedize::Managers::LifecycleEvents::LifecycleEventRaiser;
using VIDazedize::Utils::TaskExtensions;
using Strings = std::vector<std::string>;

namespace {

using TestSupport::FailureOf;

// Rethrows the stored exception so that its dynamic type can be matched, then compares that kind
// with the wanted name. The task must hold an exception, because rethrow_exception requires a
// non-null pointer.
template <class T>
bool FailedWith(const Task<T>& task, const std::string& type) {
    try {
        std::rethrow_exception(task.Exception());
    } catch (const TimeoutException&) {
        return type == "timeout";
    } catch (const ArgumentNullException&) {
        return type == "argument";
    } catch (...) {
        return type == "other";
    }
}

Task<int> ValueAfter(double seconds, int value) {
    // Unscaled time keeps this task moving even when a test sets the time scale to zero.
    auto delay = Delay(seconds, TimeBase::Unscaled);
    co_await delay;
    co_return value;
}

Task<int> FailAfter(double seconds) {
    auto delay = Delay(seconds, TimeBase::Unscaled);
    co_await delay;
    throw std::runtime_error("the store said no");
}

class TaskExtensionsTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        // The order matters: the reset clears a raiser left by an earlier test, the static
        // initialiser runs as it would before a scene load, and one frame passes before a test
        // starts its timers.
        LifecycleEventRaiser::ResetForTests();
        LifecycleEventRaiser::StaticInitializeBeforeSceneLoad();
        raiser = LifecycleEventRaiser::Instance();
        RunFrames(1);
    }
    void TearDown() override {
        // The fixture's own reference goes first, so that it does not keep the raiser alive
        // through the teardown and the reset.
        raiser.reset();
        CoreTestFixture::TearDown();
        LifecycleEventRaiser::ResetForTests();
    }

    // A minute away, the way the platform reports it: focus off, pause on, then back. With framesRun the
    // loop keeps running frames meanwhile (the application runs in the background), else no frame runs.
    void SpendAMinuteInTheBackground(bool framesRun) {
        App().SetFocus(false);
        App().SetPause(true);
        if (framesRun) {
            AdvanceSeconds(60);
        } else {
            // Real time jumps ahead without a frame, so the minute first shows up in the frame
            // after the return.
            App().AdvanceRealtime(60);
        }
        // Between these two calls the application is unpaused but still unfocused, so a timer has
        // to cope with the two events arriving separately.
        App().SetPause(false);
        App().SetFocus(true);
    }

    // Only the no-op subscribers are left.
    bool RaiserHandlersReleased() const {
        // One subscriber on each event is the resting level. A delay that still listens raises at
        // least one of the counts, which makes this false.
        return raiser->ApplicationPause.SubscriberCount() == 1 &&
               raiser->ApplicationFocus.SubscriberCount() == 1;
    }

    std::shared_ptr<LifecycleEventRaiser> raiser;
};

} // namespace

// ---- DelayFocusTime

TEST_F(TaskExtensionsTest, DelayFocusTimeCountsOnlyForegroundTimeWhetherOrNotFramesRunAway) {
    // The two modes can go wrong in different ways: frames run in the background could tick the
    // delay forward, and a jump without frames could land as one large step in the first frame
    // after the return.
    for (bool framesRun : {false, true}) {
        SCOPED_TRACE(framesRun ? "frames run in the background" : "no frames in the background");
        auto delay = TaskExtensions::DelayFocusTime(10, true);
        EXPECT_FALSE(RaiserHandlersReleased());
        AdvanceSeconds(4);
        EXPECT_FALSE(delay.IsCompleted());

        SpendAMinuteInTheBackground(framesRun);
        RunFrames(1);
        EXPECT_FALSE(delay.IsCompleted()) << "not at once on return";
        // The 4 s before leaving and these 5.9 s make 9.9 s of foreground time, just short of 10,
        // and the next 0.2 s cross the limit. The minute away adds nothing.
        AdvanceSeconds(5.9);
        EXPECT_FALSE(delay.IsCompleted());
        AdvanceSeconds(0.2);
        EXPECT_TRUE(delay.IsCompletedSuccessfully());
        EXPECT_TRUE(RaiserHandlersReleased());
    }
}

TEST_F(TaskExtensionsTest, DelayFocusTimeInGameTimeWaitsWhileTheTimeScaleIsZero) {
    // At scale zero, 10 s of frames add no game time, so gameTime still has its whole second to go
    // when the scale returns to 1, while the unscaled delay has finished.
    Time::SetTimeScale(0);
    auto gameTime = TaskExtensions::DelayFocusTime(1, false);
    auto unscaled = TaskExtensions::DelayFocusTime(1, true);
    AdvanceSeconds(10);
    EXPECT_FALSE(gameTime.IsCompleted());
    EXPECT_TRUE(unscaled.IsCompletedSuccessfully());
    Time::SetTimeScale(1);
    AdvanceSeconds(1.1);
    EXPECT_TRUE(gameTime.IsCompletedSuccessfully());
}

TEST_F(TaskExtensionsTest, DelayFocusTimeEndsCancelledAtTheNextFrameAndLeavesTheRaiser) {
    CancellationTokenSource source;
    auto delay = TaskExtensions::DelayFocusTime(10, true, source.Token());
    RunFrames(2);
    source.Cancel();
    // Cancel() does not complete the delay itself. The delay sees the token in the next frame, and
    // by then it has also unsubscribed from the raiser.
    EXPECT_FALSE(delay.IsCompleted());
    RunFrames(1);
    EXPECT_TRUE(delay.IsCanceled());
    EXPECT_TRUE(RaiserHandlersReleased());

    // Zero and negative lengths succeed at once, without a frame, and leave no subscriber behind.
    for (float seconds : {0.0f, -1.0f}) {
        auto atOnce = TaskExtensions::DelayFocusTime(seconds, true);
        EXPECT_TRUE(atOnce.IsCompletedSuccessfully()) << seconds;
        EXPECT_TRUE(RaiserHandlersReleased());
    }
}

TEST_F(TaskExtensionsTest, DelayFocusTimeEndsCancelledWhenTheLoopShutsDown) {
    auto delay = TaskExtensions::DelayFocusTime(10, true);
    RunFrames(1);
    // The delay still has nearly 10 s to run and no frames will follow, so shutdown has to end it
    // or a caller awaiting it would hang.
    App().Shutdown();
    EXPECT_TRUE(delay.IsCanceled());
}

// ---- TimeoutAfter

TEST_F(TaskExtensionsTest, TimeoutAfterGivesTheTasksResultAndStopsTheTimer) {
    // The third argument makes the limit count foreground time. The task finishes at 1 s, well
    // inside the 5 s allowed.
    auto raced = TaskExtensions::TimeoutAfter(ValueAfter(1, 42), 5, true);
    AdvanceSeconds(0.9);
    EXPECT_FALSE(raced.IsCompleted());
    AdvanceSeconds(0.2);
    ASSERT_TRUE(raced.IsCompletedSuccessfully());
    EXPECT_EQ(42, raced.Result());
    // The losing timer gets one frame to notice that it was stopped. Otherwise it would stay
    // subscribed to the raiser for the rest of its 5 s.
    RunFrames(1);
    EXPECT_TRUE(RaiserHandlersReleased()) << "the focused timer is stopped";

    auto failing = TaskExtensions::TimeoutAfter(FailAfter(1), 5, true);
    AdvanceSeconds(1.1);
    // A failure of the task itself passes through unchanged and is not reported as a time-out.
    EXPECT_EQ("the store said no", FailureOf(failing));
}

TEST_F(TaskExtensionsTest, TimeoutAfterCountsForegroundTimeForPurchases) {
    TaskCompletionSource<int> receipt; // the store never answers
    auto raced = TaskExtensions::TimeoutAfter(receipt.Task(), 5, true, true, true);
    AdvanceSeconds(3);
    SpendAMinuteInTheBackground(false);
    RunFrames(1);
    EXPECT_FALSE(raced.IsCompleted()) << "the minute away does not count";
    // The 3 s before and 1.9 s after the minute away make 4.9 of the 5 s, and the next 0.2 s cross
    // the limit.
    AdvanceSeconds(1.9);
    EXPECT_FALSE(raced.IsCompleted());
    AdvanceSeconds(0.2);
    ASSERT_TRUE(raced.IsFaulted());
    EXPECT_TRUE(FailedWith(raced, "timeout"));
    EXPECT_EQ("The operation has timed out.", FailureOf(raced));

    // A late answer changes nothing.
    receipt.TrySetResult(7);
    EXPECT_TRUE(raced.IsFaulted());
}

TEST_F(TaskExtensionsTest, TimeoutAfterInRealTimeCountsTheTimeAway) {
    TaskCompletionSource<> never;
    auto raced = TaskExtensions::TimeoutAfter(never.Task(), 5);
    // Without the foreground flag the limit runs in real time, so the 60 s away use up the 5 s and
    // the first frame on return ends the race.
    SpendAMinuteInTheBackground(false);
    RunFrames(1);
    EXPECT_EQ("The operation has timed out.", FailureOf(raced));
}

TEST_F(TaskExtensionsTest, TimeoutAfterCases) {
    struct Case {
        const char* name;
        bool taskDone;
        float seconds;
        bool throwTimeoutException;
        bool expectResult;
    };
    // In the second row the caller asked for no exception and gets a default int, 0. In the third
    // a finished task beats a finished timer, so 9 comes back although the limit is already over.
    const Case cases[] = {
        // 0.0009 s is 0 whole milliseconds: the timer is over at once.
        {"a limit under a millisecond times out at once", false, 0.0009f, true, false},
        {"without throwing, the empty result", false, 0.0009f, false, true},
        {"both done: the task counts first", true, 0.0009f, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TaskCompletionSource<int> source;
        if (c.taskDone) {
            source.TrySetResult(9);
        }
        auto raced =
            TaskExtensions::TimeoutAfter(source.Task(), c.seconds, false, true, c.throwTimeoutException);
        ASSERT_TRUE(raced.IsCompleted()) << "before any frame";
        if (c.expectResult) {
            ASSERT_TRUE(raced.IsCompletedSuccessfully());
            EXPECT_EQ(c.taskDone ? 9 : 0, raced.Result());
        } else {
            EXPECT_EQ("The operation has timed out.", FailureOf(raced));
        }
    }

    TaskCompletionSource<> pending;
    auto voidRace = TaskExtensions::TimeoutAfter(pending.Task(), 1);
    AdvanceSeconds(0.5);
    // Finishing the task completes the race inside this call, at 0.5 s of the 1 s limit and with
    // no frame in between.
    pending.TrySetResult();
    EXPECT_TRUE(voidRace.IsCompletedSuccessfully());
}

TEST_F(TaskExtensionsTest, ARaceCutShortByShutdownIsCancelledNotTimedOut) {
    TaskCompletionSource<int> never;
    auto realTime = TaskExtensions::TimeoutAfter(never.Task(), 5);
    auto focused = TaskExtensions::TimeoutAfter(never.Task(), 5, true);
    RunFrames(1);
    // Shutdown ends the timers early. A race that took such a timer for one that ran out would
    // report a time-out that never happened, so both the real-time and the foreground timer are
    // covered.
    App().Shutdown();
    EXPECT_TRUE(realTime.IsCanceled());
    EXPECT_TRUE(focused.IsCanceled());
}

// ---- Wait and InvokeWithDelay

TEST_F(TaskExtensionsTest, WaitTellsWhetherItRanItsFullLength) {
    // A plain number means milliseconds: the wait is still open at 450 ms and over at 550 ms, and
    // true says that it ran its full length.
    auto full = TaskExtensions::Wait(500);
    AdvanceSeconds(0.45);
    EXPECT_FALSE(full.IsCompleted());
    AdvanceSeconds(0.1);
    ASSERT_TRUE(full.IsCompletedSuccessfully());
    EXPECT_TRUE(full.Result());

    CancellationTokenSource source;
    auto cut = TaskExtensions::Wait(TimeSpan::FromSeconds(10), source.Token());
    AdvanceSeconds(1);
    source.Cancel();
    RunFrames(1);
    // A cancelled wait still completes successfully and tells of the cut through false, so the
    // caller has no cancellation to catch.
    ASSERT_TRUE(cut.IsCompletedSuccessfully());
    EXPECT_FALSE(cut.Result());
}

TEST_F(TaskExtensionsTest, InvokeWithDelayCallsOnceAfterTheDelayUnlessCancelledFirst) {
    int calls = 0;
    TaskExtensions::InvokeWithDelay([&calls] { ++calls; }, 1.5f);
    // Of the 1.5 s delay, 1.4 s pass without a call and 1.6 s with exactly one.
    AdvanceSeconds(1.4);
    EXPECT_EQ(0, calls);
    AdvanceSeconds(0.2);
    EXPECT_EQ(1, calls);

    CancellationTokenSource source;
    int cancelledCalls = 0;
    TaskExtensions::InvokeWithDelay([&cancelledCalls] { ++cancelledCalls; }, 1.5f, source.Token());
    AdvanceSeconds(1);
    // The cancellation comes 1 s into the 1.5 s and ends the wait in the next frame, where a
    // continuation that ignored the reason would call too early. The 5 s after that show that the
    // call is dropped, not postponed, and the log that no exception is recorded.
    source.Cancel();
    RunFrames(1);
    EXPECT_EQ(0, cancelledCalls) << "the cancellation does not call early";
    AdvanceSeconds(5);
    EXPECT_EQ(0, cancelledCalls);
    EXPECT_EQ(0u, Log().Count(LogType::Exception)) << Log().Dump();

    // The caller keeps no task to look at, so a failing callback has to reach the log or it would
    // go unnoticed.
    TaskExtensions::InvokeWithDelay([] { throw std::runtime_error("retry broke"); }, 0.1f);
    AdvanceSeconds(0.2);
    EXPECT_EQ(1u, Log().Count(LogType::Exception, "retry broke")) << Log().Dump();
}

// ---- WaitUntilWithTimeout, WaitXFrames

TEST_F(TaskExtensionsTest, WaitUntilWithTimeoutReadsTheWallClock) {
    auto clock = std::make_shared<FixedClockSource>(DateTime(2024, 5, 1, 12, 0, 0, DateTimeKind::Utc));
    ClockSource::SetCurrent(clock);
    // The time limit is measured on the ClockSource and the condition is checked once a frame, so
    // each step moves the clock first and then runs the frame that looks at it.
    auto frame = [&](double seconds) {
        clock->Advance(TimeSpan::FromSeconds(seconds));
        RunFrames(1);
    };

    bool ready = false;
    auto inTime = TaskExtensions::WaitUntilWithTimeout([&ready] { return ready; }, 1.0);
    frame(0.5);
    EXPECT_FALSE(inTime.IsCompleted());
    ready = true;
    frame(0.1);
    EXPECT_TRUE(inTime.IsCompletedSuccessfully());

    auto never = TaskExtensions::WaitUntilWithTimeout([] { return false; }, 1.0);
    frame(1.0);
    EXPECT_FALSE(never.IsCompleted()) << "not more than the time-out yet";
    frame(0.1);
    EXPECT_EQ("Async operation timed out.", FailureOf(never));
    EXPECT_TRUE(FailedWith(never, "timeout"));

    bool late = false;
    auto tooLate = TaskExtensions::WaitUntilWithTimeout([&late] { return late; }, 1.0);
    // The condition turns true, but the clock is 2 s on, past the limit of 1 s, before the next
    // check. When both hold at the same check, the time-out wins.
    late = true;
    clock->Advance(TimeSpan::FromSeconds(2));
    EXPECT_FALSE(tooLate.IsCompleted()) << "checked at the next frame";
    RunFrames(1);
    EXPECT_EQ("Async operation timed out.", FailureOf(tooLate));
}

TEST_F(TaskExtensionsTest, WaitXFramesCountsEngineFrames) {
    // Both waits start before the first frame, so the frames below count for both: one ends after
    // the first and three after the third. Zero and negative counts need no frame.
    auto one = TaskExtensions::WaitXFrames(1);
    auto three = TaskExtensions::WaitXFrames(3);
    EXPECT_TRUE(TaskExtensions::WaitXFrames(0).IsCompletedSuccessfully());
    EXPECT_TRUE(TaskExtensions::WaitXFrames(-2).IsCompletedSuccessfully());
    EXPECT_FALSE(one.IsCompleted());
    RunFrames(1);
    EXPECT_TRUE(one.IsCompletedSuccessfully());
    RunFrames(1);
    EXPECT_FALSE(three.IsCompleted());
    RunFrames(1);
    EXPECT_TRUE(three.IsCompletedSuccessfully());
}

// ---- WhenAllSequentialAsync, TryAsync, LogUncaughtException

TEST_F(TaskExtensionsTest, WhenAllSequentialAsyncRunsOneAfterTheOtherAndStopsAtTheFirstFailure) {
    Strings trace;
    // Each step writes on entry, gives up a frame, then fails or writes again, so the trace shows
    // whether a step began before the previous one had finished.
    auto step = [&trace](std::string name, bool fail) {
        // The captures live in the closure and not in the coroutine frame, so the wrappers have to
        // stay alive while their tasks run.
        return [&trace, name, fail]() -> Task<> {
            trace.push_back(name + " started");
            auto frame = Yield();
            co_await frame;
            if (fail) {
                throw std::runtime_error(name + " failed");
            }
            trace.push_back(name + " done");
        };
    };
    auto all = TaskExtensions::WhenAllSequentialAsync(std::vector<std::function<Task<>()>>{
        step("first", false), step("second", true), step("third", false)});
    // The first wrapper runs straight up to its first await inside the call, and the second has
    // not been called yet.
    EXPECT_EQ((Strings{"first started"}), trace);
    RunFrames(3);
    // The third wrapper is not called once the second has failed, and the caller sees the second's
    // own exception.
    EXPECT_EQ((Strings{"first started", "first done", "second started"}), trace);
    EXPECT_EQ("second failed", FailureOf(all));

    auto typed = TaskExtensions::WhenAllSequentialAsync(std::vector<std::function<Task<int>()>>{
        [] { return ValueAfter(0.1, 1); }, [] { return Task<int>::FromResult(2); },
        [] { return ValueAfter(0.1, 3); }});
    // The two 0.1 s delays run one after the other, and the finished task between them adds no
    // wait, so 0.3 s are enough. Results keep the order of the wrappers.
    AdvanceSeconds(0.3);
    ASSERT_TRUE(typed.IsCompletedSuccessfully());
    EXPECT_EQ((std::vector<int>{1, 2, 3}), typed.Result());

    // A missing list gives a faulted task that names the parameter; the call itself does not
    // throw.
    auto none = TaskExtensions::WhenAllSequentialAsync(std::nullopt);
    ASSERT_TRUE(none.IsFaulted()) << "at once";
    EXPECT_TRUE(FailedWith(none, "argument"));
    EXPECT_NE(std::string::npos, FailureOf(none).find("taskWrappers"));
    auto noneTyped = TaskExtensions::WhenAllSequentialAsync<int>(std::nullopt);
    EXPECT_TRUE(FailedWith(noneTyped, "argument"));
}

TEST_F(TaskExtensionsTest, TryAsyncTurnsFailuresIntoTheEmptyResult) {
    std::vector<std::string> handled;
    auto onError = [&handled](const std::exception_ptr& error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            handled.push_back(e.what());
        }
    };

    auto failed = TaskExtensions::TryAsync(FailAfter(0.1), onError);
    AdvanceSeconds(0.2);
    ASSERT_TRUE(failed.IsCompletedSuccessfully());
    // The handler received the error, and the caller gets the default int, 0.
    EXPECT_EQ(0, failed.Result());
    EXPECT_EQ((Strings{"the store said no"}), handled);

    auto quiet =
        TaskExtensions::TryAsync(Task<>::FromException(std::make_exception_ptr(std::runtime_error("x"))));
    EXPECT_TRUE(quiet.IsCompletedSuccessfully()) << "no handler: the failure is dropped";

    auto passed = TaskExtensions::TryAsync(Task<int>::FromResult(5), onError);
    EXPECT_EQ(5, passed.Result());

    auto handlerFails =
        TaskExtensions::TryAsync(Task<int>::FromException(std::make_exception_ptr(std::runtime_error("a"))),
                                 [](const std::exception_ptr&) { throw std::logic_error("handler broke"); });
    // An exception thrown by the handler is not swallowed but becomes the failure of the returned
    // task.
    EXPECT_EQ("handler broke", FailureOf(handlerFails));

    auto cancelled = TaskExtensions::TryAsync(Task<int>::FromCanceled(), onError);
    EXPECT_TRUE(cancelled.IsCanceled()) << "a cancellation is no failure";
    // Only the first failure was handled: neither the successful task nor the cancelled one called
    // onError.
    EXPECT_EQ(1u, handled.size());
}

TEST_F(TaskExtensionsTest, LogUncaughtExceptionWritesOnlyFailuresFromAWorker) {
    TaskExtensions::LogUncaughtException(Task<int>::FromResult(1));
    TaskExtensions::LogUncaughtException(Task<>::FromCanceled());
    TaskCompletionSource<> later;
    TaskExtensions::LogUncaughtException(later.Task());
    later.TrySetException(std::make_exception_ptr(std::runtime_error("purchase set-up failed")));

    // The record is written on another thread, so its arrival is not tied to a certain frame and
    // the test pumps until it shows up.
    ASSERT_TRUE(Pump([this] { return Log().Count(LogType::Exception) > 0; }));
    const auto records = Log().Records(LogType::Exception);
    // Of the three tasks only the faulted one leaves a record.
    ASSERT_EQ(1u, records.size()) << Log().Dump();
    EXPECT_NE(std::string::npos, records[0].message.find("purchase set-up failed"));
    EXPECT_NE(std::this_thread::get_id(), records[0].threadId);
}
