/*
 * Collects work from any thread and runs it on the main thread in posting order. Post appends to
 * _items under the lock; Drain swaps that list into _running and runs it unlocked, so an item can
 * post again without deadlock. Close and TakeAll return what has not run, and the caller deals
 * with it.
 */
#include "Platform/Loop/MainThreadQueue.h"

#include "Platform/Console/Console.h"

namespace Platform {

bool MainThreadQueue::Post(QueuedWork work) {
    {
        std::lock_guard lock(_lock);
        if (_closed) {
            return false;
        }
        _items.push_back(std::move(work));
    }
    _posted.notify_all();
    return true;
}

void MainThreadQueue::Drain() {
    {
        std::lock_guard lock(_lock);
        if (_items.empty()) {
            return;
        }
        _running.swap(_items);
    }
    // An item may shut the loop down, which takes the items after it (TakeAll); the loop then ends.
    for (_nextToRun = 0; _nextToRun < _running.size();) {
        // The reference stays valid while the item runs: new posts go to _items, and TakeLocked
        // moves out later elements without resizing _running.
        auto& work = _running[_nextToRun++];
        Console::RunLogged(work.run ? work.run : work.cancel);
    }
    _running.clear(); // keeps its capacity: a steady queue allocates nothing per frame
    _nextToRun = 0;
}

// The caller must hold _lock. With the second of five items running, the third to fifth come
// first, then _items, which keeps posting order.
std::vector<QueuedWork> MainThreadQueue::TakeLocked() {
    std::vector<QueuedWork> items;
    if (_nextToRun < _running.size()) {
        items.assign(std::make_move_iterator(_running.begin() + static_cast<std::ptrdiff_t>(_nextToRun)),
                     std::make_move_iterator(_running.end()));
        _nextToRun = _running.size();
    }
    items.insert(items.end(), std::make_move_iterator(_items.begin()), std::make_move_iterator(_items.end()));
    _items.clear();
    return items;
}

std::vector<QueuedWork> MainThreadQueue::Close() {
    std::lock_guard lock(_lock);
    _closed = true;
    return TakeLocked();
}

std::vector<QueuedWork> MainThreadQueue::TakeAll() {
    std::lock_guard lock(_lock);
    return TakeLocked();
}

size_t MainThreadQueue::Count() const {
    std::lock_guard lock(_lock);
    return _items.size();
}

bool MainThreadQueue::WaitForWork(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(_lock);
    return _posted.wait_for(lock, timeout, [this] { return !_items.empty() || _closed; }) && !_items.empty();
}

} // namespace Platform
