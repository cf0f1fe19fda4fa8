/*
 * Checks how a ThreadPool ends: freed by its own job, stopped from a job, or stopped with a time
 * limit. Latches and atomics put the workers into a known state before the pool is stopped, so the
 * outcome doesn't hang on timing. Work that never started goes to its cancel callback, while a job
 * still running at the limit goes to its abandoned callback. Jobs capture the test's locals by
 * reference, so each test must see its jobs through before it returns.
 */
#include "Platform/Loop/ThreadPool.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <latch>
#include <memory>
#include <thread>

using namespace Platform;

namespace {

// Raises its flag when the thread that owns it ends.
struct ThreadEnd {
    std::atomic<bool>* ended = nullptr;
    ~ThreadEnd() {
        if (ended) {
            ended->store(true);
            ended->notify_all();
        }
    }
};
// A thread_local is destroyed when its thread exits, after the job has returned. The flag thus
// proves that the thread is ending and not merely that the job is done.
thread_local ThreadEnd t_threadEnd;

// Leaves the third callback, the one for a job given up while running, empty.
QueuedWork Job(std::function<void()> run, std::function<void()> cancel = {}) {
    return QueuedWork{std::move(run), std::move(cancel), {}};
}

} // namespace

TEST(ThreadPoolTest, AJobMayFreeItsOwnPool) {
    auto pool = std::make_unique<ThreadPool>(1);
    std::atomic<bool> workerEnded{false};
    int cancelled = 0;
    std::latch queued(1);
    pool->Post(Job([&] {
        t_threadEnd.ended = &workerEnded;
        // Holds the only worker until both later jobs are queued; otherwise the pool could be
        // freed while the test is still posting to it.
        queued.wait();
        // The destructor runs on the pool's own worker here, and a thread can't join itself.
        pool.reset();
    }));
    pool->Post(Job([] {}, [&] { ++cancelled; }));
    pool->Post(Job([] {}, [&] { ++cancelled; }));
    queued.count_down();
    // The worker finishes the job and ends on its own, without the freed pool.
    workerEnded.wait(false);
    EXPECT_FALSE(pool);
    EXPECT_EQ(2, cancelled) << "work that never started is cancelled when the pool goes";
}

TEST(ThreadPoolTest, StopFromAJobWaitsForTheOtherWorkersAndTheDestructorForThatJob) {
    auto pool = std::make_unique<ThreadPool>(2);
    std::latch bothRunning(2);
    std::atomic<bool> otherDone{false};
    std::atomic<bool> stopped{false};
    std::atomic<bool> stopperEnded{false};
    std::atomic<bool> freeing{false};
    bool otherDoneAtStop = false;
    pool->Post(Job([&] {
        t_threadEnd.ended = &stopperEnded;
        // Both workers must be inside their jobs before Stop is called, or the second job might
        // never start and there would be nothing to wait for.
        bothRunning.arrive_and_wait();
        // Stop can wait for the other worker only, since waiting for the one it runs on would
        // never end.
        auto leftover = pool->Stop();
        otherDoneAtStop = otherDone.load();
        stopped.store(true);
        stopped.notify_all();
        // Still inside the job when the pool is freed: the destructor has to wait for it.
        while (!freeing.load()) {
            std::this_thread::yield();
        }
        // Stays in the job a little longer, so that a destructor that doesn't wait would very
        // likely return before stopperEnded is set.
        for (int i = 0; i < 1000; ++i) {
            std::this_thread::yield();
        }
    }));
    pool->Post(Job([&] {
        bothRunning.arrive_and_wait();
        // Still running when the other job stops the pool: busy until the pool refuses work.
        while (pool->Post(Job([] {}))) {
            std::this_thread::yield();
        }
        otherDone.store(true);
    }));
    // Blocks for as long as the flag is still false.
    stopped.wait(false);
    EXPECT_TRUE(otherDoneAtStop);
    EXPECT_FALSE(pool->Post(Job([] {}))) << "a stopped pool takes no work";

    freeing.store(true);
    pool.reset();
    EXPECT_TRUE(stopperEnded.load()) << "the pool is freed only after the worker that stopped it";
}

TEST(ThreadPoolTest, AStopWithATimeLimitGivesUpTheJobStillRunningAndJoinsTheIdleWorkers) {
    auto pool = std::make_unique<ThreadPool>(2);
    std::latch started(1);
    std::atomic<bool> release{false};
    std::atomic<bool> workerEnded{false};
    int abandoned = 0;
    int cancelled = 0;
    pool->Post(QueuedWork{[&] {
                              t_threadEnd.ended = &workerEnded;
                              started.count_down();
                              release.wait(false);
                          },
                          [&] { ++cancelled; }, [&] { ++abandoned; }});
    started.wait();
    // A limit of zero leaves the running job no time to finish, so of the two workers one is given
    // up and the idle one is joined.
    auto stopped = pool->Stop(std::chrono::duration<double>(0));
    EXPECT_EQ(1, stopped.abandonedWorkers) << "the idle worker was joined";
    EXPECT_TRUE(stopped.neverStarted.empty());
    // An ASSERT would return straight away and leave the job waiting on locals that are gone, so
    // the failure path releases the job by hand first.
    if (stopped.abandoned.size() != 1u) {
        ADD_FAILURE() << "the running job was not given up";
        release.store(true);
        release.notify_all();
        workerEnded.wait(false); // the job reads this test's locals: it ends before they go
        return;
    }
    // Stop only hands the callback back; running it is up to the caller, which is why the count is
    // 1 only after this call.
    stopped.abandoned[0]();
    EXPECT_EQ(1, abandoned);
    EXPECT_EQ(0, cancelled);
    EXPECT_FALSE(pool->Post(Job([] {})));

    pool.reset(); // freed while its given-up job still runs
    EXPECT_FALSE(workerEnded.load());
    release.store(true);
    release.notify_all();
    workerEnded.wait(false);
    EXPECT_EQ(1, abandoned) << "a job that ends after being given up is not given up again";
}

// With its only worker held by a job, a queued job never starts: the stop hands it back for its cancel.
TEST(ThreadPoolTest, AStopWithATimeLimitHandsBackTheJobsThatNeverStarted) {
    auto pool = std::make_unique<ThreadPool>(1);
    std::latch started(1);
    std::atomic<bool> release{false};
    std::atomic<bool> workerEnded{false};
    int cancelled = 0;
    pool->Post(QueuedWork{[&] {
                              t_threadEnd.ended = &workerEnded;
                              started.count_down();
                              release.wait(false);
                          },
                          {},
                          [] {}});
    started.wait();
    // Posted after the worker is known to be busy, so it is certain to be still in the queue when
    // the pool stops.
    pool->Post(Job([] {}, [&] { ++cancelled; }));
    auto stopped = pool->Stop(std::chrono::duration<double>(0));
    EXPECT_EQ(1u, stopped.abandoned.size());
    ASSERT_EQ(1u, stopped.neverStarted.size());
    stopped.neverStarted[0].cancel();
    EXPECT_EQ(1, cancelled);
    pool.reset();
    release.store(true);
    release.notify_all();
    workerEnded.wait(false); // the job reads this test's locals: it ends before they go
}

TEST(ThreadPoolTest, AStopWithATimeLimitWaitsForJobsThatEndWithinIt) {
    ThreadPool pool(1);
    std::latch started(1);
    std::atomic<bool> release{false};
    bool ended = false;
    int abandoned = 0;
    pool.Post(QueuedWork{[&] {
                             started.count_down();
                             release.wait(false);
                             ended = true;
                         },
                         {},
                         [&] { ++abandoned; }});
    started.wait();
    // Stop blocks the test's own thread, so the release has to come from another one.
    std::thread releaser([&] {
        release.store(true);
        release.notify_all();
    });
    // The limit is far longer than the job needs, so a slow machine can't turn a normal end into a
    // given-up job.
    auto stopped = pool.Stop(std::chrono::duration<double>(600));
    releaser.join();
    // A plain bool is enough here: the worker has been joined by now, which makes its write
    // visible to this thread.
    EXPECT_TRUE(ended);
    EXPECT_TRUE(stopped.abandoned.empty());
    EXPECT_EQ(0, stopped.abandonedWorkers);
    EXPECT_EQ(0, abandoned);
}
