#pragma once

#include "Platform/Loop/QueuedWork.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform {

// A small fixed pool of worker threads, started on first use.
//
// The workers share the queue with the pool rather than pointing into it, so a job may stop the pool or
// free it: the worker then finishes that job and ends without touching the freed pool.
class ThreadPool {
public:
    explicit ThreadPool(int threads);
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;
    // Stops the pool and waits for its workers, except the calling one when a job frees the pool.
    ~ThreadPool();

    // False once stopped: the caller then gives the work up itself.
    bool Post(QueuedWork work);
    // Stops taking work, lets running jobs finish and returns the jobs that never started. Called from a
    // job, it waits for the other workers; its own worker ends after the job and the destructor waits for it.
    std::vector<QueuedWork> Stop();

    bool IsWorkerThread() const;
    int ThreadCount() const noexcept { return _threadCount; }

private:
    struct Shared {
        std::mutex lock;
        std::condition_variable wake;
        std::deque<QueuedWork> queue;
        bool stopping = false;
    };
    static void WorkerLoop(Shared& shared);

    const int _threadCount;
    const std::shared_ptr<Shared> _shared;
    // Guarded by the shared lock.
    std::vector<std::thread> _workers;
    std::thread _stoppedFromWorker; // the worker whose job called Stop
};

} // namespace Platform
