#include "Platform/Tasks/Awaitables.h"
#include "Platform/Loop/Time.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/WhenAll.h"
#include "Support/LoopFixture.h"

#include <atomic>
#include <gtest/gtest.h>
#include <latch>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

using namespace Platform;

namespace {

class AwaitablesTest : public TestSupport::LoopFixture {};

struct Witness {
    explicit Witness(int& count) : count(count) {}
    ~Witness() { ++count; }
    int& count;
};

} // namespace

TEST_F(AwaitablesTest, DelayCountsItsOwnTimeBaseAlsoAtTimeScaleZero) {
    Time::SetTimeScale(0.5f);
    auto game = Delay(1.0, TimeBase::Game);
    auto unscaled = Delay(1.0, TimeBase::Unscaled);
    auto real = Delay(1.0, TimeBase::Realtime);

    AdvanceSeconds(1.01);
    EXPECT_FALSE(game.IsCompleted()) << "half speed: only half a second of game time";
    EXPECT_TRUE(unscaled.IsCompleted());
    EXPECT_TRUE(real.IsCompleted());
    AdvanceSeconds(1.0);
    EXPECT_TRUE(game.IsCompleted());

    Time::SetTimeScale(0.f);
    auto frozen = Delay(0.1, TimeBase::Game);
    auto unscaledAtZero = Delay(0.5, TimeBase::Unscaled);
    AdvanceSeconds(3.0);
    EXPECT_FALSE(frozen.IsCompleted());
    EXPECT_TRUE(unscaledAtZero.IsCompleted());
    Time::SetTimeScale(1.f);
    AdvanceSeconds(0.12);
    EXPECT_TRUE(frozen.IsCompleted());
}

TEST_F(AwaitablesTest, RealtimeCountsTimeSpentWithoutFramesWhileUnscaledDoesNotUntilTheNextFrame) {
    auto real = Delay(10.0, TimeBase::Realtime);
    auto unscaled = Delay(10.0, TimeBase::Unscaled);
    App().AdvanceRealtime(60.0);
    EXPECT_FALSE(real.IsCompleted()) << "waits resume only inside a frame";
    RunFrames(1);
    EXPECT_TRUE(real.IsCompleted());
    EXPECT_TRUE(unscaled.IsCompleted()) << "the frame after a minute away carries the whole minute";
    EXPECT_NEAR(60.0 + App().FrameSeconds(), Time::unscaledDeltaTime(), 1e-3);
    EXPECT_NEAR(Time::maximumDeltaTime(), Time::deltaTime(), 1e-6) << "game delta is capped";
}

TEST_F(AwaitablesTest, FrameWaitsCountFramesFromWhereTheyBegin) {
    std::vector<int> resumedAt;
    auto run = [&]() -> Task<> {
        co_await NextFrame();
        resumedAt.push_back(Time::frameCount());
        co_await DelayFrame(3);
        resumedAt.push_back(Time::frameCount());
        co_await DelayFrame(0);
        resumedAt.push_back(Time::frameCount());
        co_await Yield();
        resumedAt.push_back(Time::frameCount());
    };
    auto task = run();
    EXPECT_TRUE(resumedAt.empty());
    RunFrames(10);
    EXPECT_EQ((std::vector<int>{1, 4, 4, 5}), resumedAt);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(AwaitablesTest, ZeroDelayAndTruePredicateFinishAtOnce) {
    EXPECT_TRUE(Delay(0).IsCompletedSuccessfully());
    EXPECT_TRUE(Delay(-1, TimeBase::Realtime).IsCompletedSuccessfully());
    EXPECT_TRUE(WaitUntil([] { return true; }).IsCompletedSuccessfully());
    EXPECT_TRUE(WaitWhile([] { return false; }).IsCompletedSuccessfully());
}

TEST_F(AwaitablesTest, WaitUntilChecksOncePerFrameAndAFailingPredicateFaultsTheWait) {
    int checks = 0;
    bool ready = false;
    auto wait = WaitUntil([&] {
        ++checks;
        return ready;
    });
    RunFrames(3);
    EXPECT_EQ(4, checks) << "once at the call, then once per frame";
    ready = true;
    RunFrames(1);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());

    int frames = 0;
    auto failing = WaitWhile([&] {
        if (++frames == 3) {
            throw std::runtime_error("predicate failed");
        }
        return true;
    });
    RunFrames(5);
    EXPECT_TRUE(failing.IsFaulted());
}

TEST_F(AwaitablesTest, CancellationEndsAWaitAsCancelledAtItsNextCheck) {
    CancellationTokenSource source;
    bool sawCancel = false;
    auto run = [&]() -> Task<> {
        try {
            co_await Delay(100.0, source.Token());
        } catch (const OperationCanceledException&) {
            sawCancel = true;
            throw;
        }
    };
    auto task = run();
    RunFrames(2);
    source.Cancel();
    EXPECT_FALSE(sawCancel) << "ends at the next check, not inside Cancel";
    RunFrames(1);
    EXPECT_TRUE(sawCancel);
    EXPECT_TRUE(task.IsCanceled());

    EXPECT_TRUE(Delay(1.0, source.Token()).IsCanceled())
        << "an already cancelled token ends the wait at once";
    EXPECT_TRUE(DelayFrame(2, source.Token()).IsCanceled());
    EXPECT_TRUE(WaitUntil([] { return false; }, source.Token()).IsCanceled());
}

TEST_F(AwaitablesTest, ShutdownCancelsEveryPendingWaitAndFreesTheFrames) {
    int destroyed = 0;
    int cancelled = 0;
    auto waitForever = [&](Task<> wait) -> Task<> {
        Witness witness(destroyed);
        try {
            co_await wait;
        } catch (const OperationCanceledException&) {
            ++cancelled;
        }
        // Waiting again while the loop shuts down ends at once.
        co_await NextFrame();
    };
    auto a = waitForever(Delay(1000.0));
    auto b = waitForever(WaitUntil([] { return false; }));
    auto c = waitForever(DelayFrame(1000));
    RunFrames(2);
    App().Shutdown();
    EXPECT_EQ(3, cancelled);
    EXPECT_EQ(3, destroyed);
    EXPECT_TRUE(a.IsCanceled());
    EXPECT_TRUE(b.IsCanceled());
    EXPECT_TRUE(c.IsCanceled());
}

TEST_F(AwaitablesTest, ShutdownFromInsideAWaitEndsTheOtherWaitsOfThatFrameAsCancelled) {
    int destroyed = 0;
    std::vector<std::string> outcomes;
    auto wait = [&](std::string name, Task<> frameWait, bool shutDown) -> Task<> {
        Witness witness(destroyed);
        try {
            co_await frameWait;
        } catch (const OperationCanceledException&) {
            outcomes.push_back(name + " cancelled");
            throw;
        }
        outcomes.push_back(name + " resumed");
        if (shutDown) {
            App().Shutdown();
        }
    };
    auto first = wait("first", NextFrame(), true);
    auto sameFrame = wait("same frame", NextFrame(), false);
    auto later = wait("later", Delay(1000.0), false);
    RunFrames(1);
    EXPECT_EQ((std::vector<std::string>{"first resumed", "same frame cancelled", "later cancelled"}),
              outcomes);
    EXPECT_EQ(3, destroyed) << "no frame is left suspended";
    EXPECT_TRUE(sameFrame.IsCanceled());
    EXPECT_TRUE(later.IsCanceled());
}

TEST_F(AwaitablesTest, ShutdownFromAQueuedJobCancelsTheJobsAfterIt) {
    auto mainThread = std::this_thread::get_id();
    int destroyed = 0;
    bool resumed = false;
    auto hop = [&]() -> Task<> {
        Witness witness(destroyed);
        co_await SwitchToThreadPool();
        co_await SwitchToMainThread();
        resumed = true;
    };
    App().PostToMainThread([&] { App().Shutdown(); });
    bool ran = false;
    std::thread::id cancelledOn;
    App().PostToMainThread([&] { ran = true; }, [&] { cancelledOn = std::this_thread::get_id(); });
    RunFrames(1);
    EXPECT_FALSE(ran);
    EXPECT_EQ(mainThread, cancelledOn);
    auto afterwards = hop();
    EXPECT_TRUE(afterwards.IsCanceled()) << "a hop asked for after shutdown goes on at once, as cancelled";
    EXPECT_FALSE(resumed);
    EXPECT_EQ(1, destroyed);
}

TEST_F(AwaitablesTest, PoolJobsInFlightAtShutdownResumeOnTheMainThreadOneAfterTheOther) {
    const auto mainThread = std::this_thread::get_id();
    std::latch bothRunning(2);
    std::mutex lock; // only so that a continuation on a wrong thread fails the test rather than the run
    std::vector<std::thread::id> resumedOn;
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    auto job = [&] {
        bothRunning.count_down();
        // Ends after the shutdown began, while the loop is stopping the pool.
        while (!App().IsShuttingDown()) {
            std::this_thread::yield();
        }
        return 1;
    };
    auto awaitJob = [&]() -> Task<int> {
        try {
            auto work = RunOnThreadPool(job);
            co_return co_await work;
        } catch (const OperationCanceledException&) {
            if (inside.fetch_add(1) != 0) {
                overlapped = true;
            }
            {
                std::lock_guard guard(lock);
                resumedOn.push_back(std::this_thread::get_id());
            }
            inside.fetch_sub(1);
            throw;
        }
    };
    auto a = awaitJob();
    auto b = awaitJob();
    bothRunning.wait();
    App().Shutdown();
    EXPECT_TRUE(a.IsCanceled());
    EXPECT_TRUE(b.IsCanceled());
    std::lock_guard guard(lock);
    EXPECT_EQ((std::vector<std::thread::id>{mainThread, mainThread}), resumedOn);
    EXPECT_FALSE(overlapped);
}

TEST_F(AwaitablesTest, WorkOnThePoolResumesOnTheMainThread) {
    auto mainThread = std::this_thread::get_id();
    std::thread::id workThread;
    std::thread::id continuedOn;
    auto run = [&]() -> Task<int> {
        int value = co_await RunOnThreadPool([&] {
            workThread = std::this_thread::get_id();
            return 21;
        });
        continuedOn = std::this_thread::get_id();
        co_return value * 2;
    };
    auto task = run();
    ASSERT_TRUE(App().WaitForMainThreadWork(10.0));
    EXPECT_FALSE(task.IsCompleted()) << "the result waits for the main thread";
    RunFrames(1);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(42, task.Result());
    EXPECT_NE(mainThread, workThread);
    EXPECT_EQ(mainThread, continuedOn);
}

TEST_F(AwaitablesTest, PoolWorkThatThrowsFaultsTheTaskOnTheMainThread) {
    auto task = RunOnThreadPool([]() -> int { throw std::runtime_error("worker failed"); });
    ASSERT_TRUE(App().WaitForMainThreadWork(10.0));
    RunFrames(1);
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST_F(AwaitablesTest, ThreadHopsMoveTheCoroutine) {
    std::atomic<bool> onWorker{false};
    bool back = false;
    // Asked through the application, whose answer a compiler cannot carry across the hops.
    auto run = [&]() -> Task<> {
        co_await SwitchToMainThread(); // already there: goes on at once
        co_await SwitchToThreadPool();
        onWorker = !App().IsMainThread();
        co_await SwitchToMainThread();
        back = App().IsMainThread();
    };
    auto task = run();
    ASSERT_TRUE(App().WaitForMainThreadWork(10.0));
    EXPECT_TRUE(onWorker);
    RunFrames(1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(back);
}

TEST_F(AwaitablesTest, QueuedMainThreadWorkRunsAtTheNextFrameInPostingOrder) {
    std::vector<int> order;
    App().PostToMainThread([&] {
        order.push_back(1);
        App().PostToMainThread([&] { order.push_back(3); });
    });
    App().PostToMainThread([&] { throw std::runtime_error("one bad item"); });
    App().PostToMainThread([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    RunFrames(1);
    EXPECT_EQ((std::vector<int>{1, 2}), order) << "work posted while draining waits for the next frame";
    EXPECT_TRUE(Log().Contains(LogType::Exception, "one bad item"));
    RunFrames(1);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), order);
}

TEST_F(AwaitablesTest, WhenAllWaitsForEveryTaskAndReportsTheFirstFault) {
    TaskCompletionSource<int> a;
    TaskCompletionSource<int> b;
    auto all = WhenAll(std::vector<Task<int>>{a.Task(), b.Task()});
    b.TrySetResult(2);
    EXPECT_FALSE(all.IsCompleted());
    a.TrySetResult(1);
    ASSERT_TRUE(all.IsCompletedSuccessfully());
    EXPECT_EQ((std::vector<int>{1, 2}), all.Result());

    TaskCompletionSource<> c;
    TaskCompletionSource<> d;
    TaskCompletionSource<> e;
    auto mixed = WhenAll(std::vector<Task<>>{c.Task(), d.Task(), e.Task()});
    c.TrySetCanceled();
    d.TrySetException(std::runtime_error("second"));
    EXPECT_FALSE(mixed.IsCompleted());
    e.TrySetResult();
    EXPECT_TRUE(mixed.IsFaulted()) << "a fault wins over a cancellation";

    auto cancelled = WhenAll(Task<>::FromCanceled(), Task<int>::FromResult(1));
    EXPECT_TRUE(cancelled.IsCanceled());
}

TEST_F(AwaitablesTest, WhenAnyGivesTheFirstToFinish) {
    TaskCompletionSource<> never;
    auto delay = Delay(1.0);
    auto first = WhenAny(never.Task(), delay);
    EXPECT_FALSE(first.IsCompleted());
    AdvanceSeconds(1.1);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(1u, first.Result());

    auto both = WhenAny(std::vector<Task<>>{Task<>::FromCanceled(), Task<>()});
    EXPECT_EQ(0u, both.Result()) << "already finished: the lowest index, however it ended";
}

TEST(AwaitablesShutdownTest, AShutdownGivesUpABlockedPoolJobAndDropsWhatItHandsBackOnceTheLoopIsGone) {
    Console::Reset();
    auto log = std::make_unique<TestSupport::LogCapture>();
    ApplicationOptions options;
    options.shutdownWaitSeconds = 0;
    auto app = std::make_unique<Application>(options);
    struct Gate {
        std::latch started{1};
        std::atomic<bool> open{false};
        std::latch released{1}; // the job and everything it holds are gone
    };
    auto gate = std::make_shared<Gate>();
    struct Release {
        explicit Release(std::shared_ptr<Gate> g) : gate(std::move(g)) {}
        ~Release() { gate->released.count_down(); }
        std::shared_ptr<Gate> gate;
    };
    auto release = std::make_shared<Release>(gate);
    auto task = RunOnThreadPool([gate, release] {
        gate->started.count_down();
        gate->open.wait(false);
        return 7;
    });
    release.reset();
    gate->started.wait();

    app->Shutdown(); // would wait for ever for the job
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_TRUE(log->Contains(LogType::Warning, "still running at shutdown")) << log->Dump();
    app.reset();

    gate->open.store(true);
    gate->open.notify_all();
    gate->released.wait();
    EXPECT_TRUE(task.IsCanceled()) << "the answer that came after the loop was gone is dropped";
    log.reset();
    Console::Reset();
}

namespace {
struct WorkerGate {
    std::latch started{1};
    std::atomic<bool> open{false};
    std::latch finished{1};
    std::atomic<int> outcome{0}; // 1: went on as if on the main thread, 2: cancelled
};

Task<> HopToThePoolAndBack(std::shared_ptr<WorkerGate> gate) {
    auto toPool = SwitchToThreadPool();
    co_await toPool;
    gate->started.count_down();
    gate->open.wait(false);
    try {
        auto back = SwitchToMainThread();
        co_await back;
        gate->outcome.store(1);
    } catch (const OperationCanceledException&) {
        gate->outcome.store(2);
    }
    gate->finished.count_down();
}
} // namespace

TEST(AwaitablesShutdownTest, ACoroutineAskingForTheMainThreadAfterTheLoopIsGoneIsCancelledOnItsWorker) {
    Console::Reset();
    auto log = std::make_unique<TestSupport::LogCapture>();
    ApplicationOptions options;
    options.shutdownWaitSeconds = 0;
    auto app = std::make_unique<Application>(options);
    auto gate = std::make_shared<WorkerGate>();
    auto task = HopToThePoolAndBack(gate);
    gate->started.wait();
    app->Shutdown();
    app.reset();

    gate->open.store(true);
    gate->open.notify_all();
    gate->finished.wait();
    EXPECT_EQ(2, gate->outcome.load()) << "nothing goes on on a worker as if it were the main thread";
    log.reset();
    Console::Reset();
}
