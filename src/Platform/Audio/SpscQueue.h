#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <type_traits>

namespace Platform {

// A bounded first-in first-out queue between exactly one producer thread and one consumer thread, without
// locks or allocation: neither side ever waits for the other. A full queue refuses the item; the producer
// decides what to do with it. Items are copied in and out, so they must be trivially copyable.
template <class T, std::size_t Capacity>
class SpscQueue {
    static_assert(Capacity > 1 && (Capacity & (Capacity - 1)) == 0, "the capacity is a power of two");
    static_assert(std::is_trivially_copyable_v<T>, "items cross threads by copy");

public:
    // Producer side. False when the queue is full.
    bool TryPush(const T& item) noexcept {
        const std::size_t tail = _tail.load(std::memory_order_relaxed);
        if (tail - _head.load(std::memory_order_acquire) == Capacity) {
            return false;
        }
        _items[tail & (Capacity - 1)] = item;
        _tail.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Consumer side. False when the queue is empty.
    bool TryPop(T& item) noexcept {
        const std::size_t head = _head.load(std::memory_order_relaxed);
        if (head == _tail.load(std::memory_order_acquire)) {
            return false;
        }
        item = _items[head & (Capacity - 1)];
        _head.store(head + 1, std::memory_order_release);
        return true;
    }

    static constexpr std::size_t capacity() noexcept { return Capacity; }

private:
    // Each index on its own cache line: the two threads write one each.
    alignas(64) std::atomic<std::size_t> _head{0};
    alignas(64) std::atomic<std::size_t> _tail{0};
    std::array<T, Capacity> _items{};
};

} // namespace Platform
