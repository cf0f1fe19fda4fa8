#pragma once

#include "Platform/Loop/QueuedWork.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Platform {

// A small fixed pool of worker threads, started on first use.
//
// The workers share the queue with the pool rather than pointing into it, so a job may stop the pool or
// free it: the worker then finishes that job and ends without touching the freed pool. For the same
// reason a stop that stops waiting for a job (a time limit) can leave its worker to finish alone.
class ThreadPool {
public:
    explicit ThreadPool(int threads);
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;
    // Stops the pool and waits for its workers, except the calling one when a job frees the pool.
    ~ThreadPool();

    // False once stopped: the caller then gives the work up itself.
    bool Post(QueuedWork work);

    struct Stopped {
        std::vector<QueuedWork> neverStarted;
        // The `abandon` paths of the jobs still running when the time ran out; their workers were left to
        // finish alone.
        std::vector<std::function<void()>> abandoned;
        int abandonedWorkers = 0;
    };
    // Stops taking work, waits for the running jobs (at most `limit` when given) and returns the jobs that
    // never started and those given up. Called from a job, it waits for the other workers; its own worker
    // ends after the job and the destructor waits for it.
    Stopped Stop(std::optional<std::chrono::duration<double>> limit = std::nullopt);

    bool IsWorkerThread() const;
    int ThreadCount() const noexcept { return _threadCount; }

private:
    // One worker's state, shared with its thread. Guarded by the shared lock.
    struct Slot {
        std::function<void()> abandon; // of the running job
        bool busy = false;             // running a job; an idle worker ends as soon as it is woken
        bool exited = false;
    };
    struct Shared {
        std::mutex lock;
        std::condition_variable wake;
        std::condition_variable exited; // a worker finished a job or left its loop
        std::deque<QueuedWork> queue;
        bool stopping = false;
    };
    struct Worker {
        std::thread thread;
        std::shared_ptr<Slot> slot;
    };
    static void WorkerLoop(Shared& shared, Slot& slot);

    const int _threadCount;
    const std::shared_ptr<Shared> _shared;
    // Guarded by the shared lock.
    std::vector<Worker> _workers;
    std::thread _stoppedFromWorker; // the worker whose job called Stop
};

} // namespace Platform
