#pragma once

#include "Platform/Runtime/Value.h"

#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

namespace Platform {

class Args;
using ArgsPtr = std::shared_ptr<Args>;

namespace ArgsBlocks {
// Blocks of the argument arrays' one allocation size, kept per thread for re-use: the bus makes an array
// for every call, and a frame's calls then allocate nothing once warm.
void* Take(std::size_t size);
void Give(void* block, std::size_t size) noexcept;

template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};
} // namespace ArgsBlocks

// The argument array of a bus trigger or request: ordered untyped elements and one read cursor that
// belongs to the array, shared by everyone who reads it.
class Args {
public:
    // The elements live in the per-thread blocks too.
    using ItemList = std::vector<Value, ArgsBlocks::Allocator<Value>>;

    Args() = default;
    explicit Args(std::vector<Value> items)
        : _items(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end())) {}
    explicit Args(const ItemList& items) : _items(items) {}
    Args(std::initializer_list<Value> items) : _items(items) {}

    // An empty array, from the per-thread blocks.
    static ArgsPtr Make() { return std::allocate_shared<Args>(ArgsBlocks::Allocator<Args>()); }

    template <class... T>
    static ArgsPtr Of(T&&... values) {
        auto args = Make();
        args->_items.reserve(sizeof...(T));
        (args->_items.emplace_back(std::forward<T>(values)), ...);
        return args;
    }

    size_t Length() const noexcept { return _items.size(); }
    const Value& operator[](size_t index) const { return _items.at(index); }
    const ItemList& Items() const noexcept { return _items; }

    // The cursor is the index of the element most recently read; -1 when the array has no cursor.
    static constexpr int NoCursor = -1;
    bool HasCursor() const noexcept { return _cursor.load(std::memory_order_relaxed) != NoCursor; }
    int Cursor() const noexcept { return _cursor.load(std::memory_order_relaxed); }
    // Starts the cursor at 0 on the first read, advances it by one after that; returns the new index.
    int AdvanceCursor() noexcept {
        int current = _cursor.load(std::memory_order_relaxed);
        int next = current == NoCursor ? 0 : current + 1;
        _cursor.store(next, std::memory_order_relaxed);
        return next;
    }
    void ReleaseCursor() noexcept { _cursor.store(NoCursor, std::memory_order_relaxed); }

private:
    ItemList _items;
    std::atomic<int> _cursor{NoCursor};
};

template <class... T>
ArgsPtr MakeArgs(T&&... values) {
    return Args::Of(std::forward<T>(values)...);
}

} // namespace Platform
