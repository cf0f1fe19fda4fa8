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
    for (auto& work : _running) {
        Console::RunLogged(work.run);
    }
    _running.clear(); // keeps its capacity: a steady queue allocates nothing per frame
}

std::vector<QueuedWork> MainThreadQueue::Close() {
    std::lock_guard lock(_lock);
    _closed = true;
    std::vector<QueuedWork> items;
    items.swap(_items);
    return items;
}

std::vector<QueuedWork> MainThreadQueue::TakeAll() {
    std::lock_guard lock(_lock);
    std::vector<QueuedWork> items;
    items.swap(_items);
    return items;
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
