#pragma once

#include "Platform/Loop/QueuedWork.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace Platform {

// Work handed to the main thread from any thread; the loop drains it once per frame.
class MainThreadQueue {
public:
    // False once closed: the caller then gives the work up itself.
    bool Post(QueuedWork work);
    // Runs the work posted before the call, in posting order; work posted meanwhile waits for the next drain.
    void Drain();
    // Closes the queue and returns what never ran.
    std::vector<QueuedWork> Close();
    // Takes what is queued without closing (shutdown hands it to the cancel paths).
    std::vector<QueuedWork> TakeAll();
    size_t Count() const;
    // Blocks until work is queued or the time is up; true when work is queued.
    bool WaitForWork(std::chrono::milliseconds timeout) const;

private:
    mutable std::mutex _lock;
    mutable std::condition_variable _posted;
    std::vector<QueuedWork> _items;
    std::vector<QueuedWork> _running;
    bool _closed = false;
};

} // namespace Platform
