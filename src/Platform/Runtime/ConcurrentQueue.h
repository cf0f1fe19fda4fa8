#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

namespace Platform {

// A first-in first-out queue that any thread may add to and take from. Items are taken one at a time, so
// a consumer that keeps taking until the queue is empty also sees items added while it works.
template <class T>
class ConcurrentQueue {
public:
    void Enqueue(T item) {
        std::lock_guard lock(_lock);
        _items.push_back(std::move(item));
    }

    // Moves the oldest item into `item`; false when the queue is empty.
    bool TryDequeue(T& item) {
        std::lock_guard lock(_lock);
        if (_items.empty()) {
            return false;
        }
        item = std::move(_items.front());
        _items.pop_front();
        return true;
    }

    bool IsEmpty() const {
        std::lock_guard lock(_lock);
        return _items.empty();
    }
    std::size_t Count() const {
        std::lock_guard lock(_lock);
        return _items.size();
    }
    // The items are destroyed after the lock is released: their destructors may use the queue.
    void Clear() {
        std::deque<T> dropped;
        {
            std::lock_guard lock(_lock);
            dropped.swap(_items);
        }
    }

private:
    mutable std::mutex _lock;
    std::deque<T> _items;
};

} // namespace Platform
