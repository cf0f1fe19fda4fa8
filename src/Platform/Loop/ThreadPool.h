#pragma once

#include "Platform/Loop/QueuedWork.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform {

// A small fixed pool of worker threads, started on first use.
class ThreadPool {
public:
    explicit ThreadPool(int threads);
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;
    ~ThreadPool();

    // False once stopped: the caller then gives the work up itself.
    bool Post(QueuedWork work);
    // Stops taking work, lets running jobs finish and returns the jobs that never started.
    std::vector<QueuedWork> Stop();

    bool IsWorkerThread() const;
    int ThreadCount() const noexcept { return _threadCount; }

private:
    void WorkerLoop();

    const int _threadCount;
    mutable std::mutex _lock;
    std::condition_variable _wake;
    std::deque<QueuedWork> _queue;
    std::vector<std::thread> _workers;
    bool _stopping = false;
};

} // namespace Platform
