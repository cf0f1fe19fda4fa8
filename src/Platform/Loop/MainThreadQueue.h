#pragma once

#include "Platform/Loop/QueuedWork.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform {

// Work handed to the main thread from any thread; the loop drains it once per frame.
class MainThreadQueue {
public:
    // False once closed: the caller then gives the work up itself.
    bool Post(QueuedWork work);
    // Runs the work posted before the call, in posting order; work posted meanwhile waits for the next drain.
    // An item without `run` is a give-up only: its `cancel` runs.
    void Drain();
    // Closes the queue and returns what never ran.
    std::vector<QueuedWork> Close();
    // Takes what has not run yet without closing, also the rest of a drain in progress (shutdown from
    // inside a drained item hands it to the cancel paths). Main thread only.
    std::vector<QueuedWork> TakeAll();
    size_t Count() const;
    // Blocks until work is queued or the time is up; true when work is queued.
    bool WaitForWork(std::chrono::milliseconds timeout) const;

private:
    std::vector<QueuedWork> TakeLocked();

    mutable std::mutex _lock;
    mutable std::condition_variable _posted;
    std::vector<QueuedWork> _items;
    // The drain in progress, main thread only: items from _nextToRun on have not run yet.
    std::vector<QueuedWork> _running;
    size_t _nextToRun = 0;
    bool _closed = false;
};

// The way back to the main thread for work that may outlive the Application, such as a pool job a
// shutdown stopped waiting for. While the application lives, what is posted waits in its queue (and is
// cancelled there, on the main thread, at shutdown); once the queue is closed it is dropped unrun, its
// cancel path too, which may not run on the posting thread.
class MainThreadPost {
public:
    explicit MainThreadPost(std::shared_ptr<MainThreadQueue> queue) : _queue(std::move(queue)) {}
    // False when the work was dropped.
    bool operator()(std::function<void()> run, std::function<void()> cancel) const {
        return _queue->Post(QueuedWork{std::move(run), std::move(cancel), {}});
    }

private:
    std::shared_ptr<MainThreadQueue> _queue;
};

} // namespace Platform
