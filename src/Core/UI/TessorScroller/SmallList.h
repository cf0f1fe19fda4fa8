#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

namespace TessorUI {

// An array with a count, for the scroller's per-frame lists: it grows to max(2 × its length, 64) and never
// shrinks, so a list that has reached its working size allocates nothing more. Clear keeps the storage.
// Not thread-safe; the scroller uses it on the main thread only.
template <class T>
class SmallList {
public:
    std::size_t Count() const noexcept { return _count; }
    std::size_t Capacity() const noexcept { return _capacity; }
    T& operator[](std::size_t index) noexcept { return _data[index]; }
    const T& operator[](std::size_t index) const noexcept { return _data[index]; }
    T* begin() noexcept { return _data.get(); }
    T* end() noexcept { return _data.get() + _count; }
    const T* begin() const noexcept { return _data.get(); }
    const T* end() const noexcept { return _data.get() + _count; }

    void Add(T item) {
        EnsureRoom();
        _data[_count++] = std::move(item);
    }
    void AddStart(T item) { Insert(std::move(item), 0); }
    void Insert(T item, std::size_t position) {
        EnsureRoom();
        position = std::min(position, _count);
        std::move_backward(begin() + position, end(), end() + 1);
        _data[position] = std::move(item);
        ++_count;
    }
    // The removed item; a default one when the list is empty.
    T RemoveStart() { return RemoveAt(0); }
    T RemoveAt(std::size_t position) {
        if (position >= _count) {
            return T();
        }
        T item = std::move(_data[position]);
        std::move(begin() + position + 1, end(), begin() + position);
        --_count;
        _data[_count] = T();
        return item;
    }
    // Whether the item was there.
    bool Remove(const T& item) {
        for (std::size_t i = 0; i < _count; ++i) {
            if (_data[i] == item) {
                RemoveAt(i);
                return true;
            }
        }
        return false;
    }
    T RemoveEnd() { return _count == 0 ? T() : RemoveAt(_count - 1); }
    // First and Last of an empty list give a default item.
    T First() const { return _count == 0 ? T() : _data[0]; }
    T Last() const { return _count == 0 ? T() : _data[_count - 1]; }
    bool Contains(const T& item) const { return std::find(begin(), end(), item) != end(); }
    // -1 when absent.
    int Index(const T& item) const {
        auto found = std::find(begin(), end(), item);
        return found == end() ? -1 : static_cast<int>(found - begin());
    }
    void Clear() {
        for (std::size_t i = 0; i < _count; ++i) {
            _data[i] = T();
        }
        _count = 0;
    }

private:
    void EnsureRoom() {
        if (_count < _capacity) {
            return;
        }
        std::size_t grown = std::max<std::size_t>(_capacity * 2, 64);
        auto data = std::make_unique<T[]>(grown);
        std::move(begin(), end(), data.get());
        _data = std::move(data);
        _capacity = grown;
    }

    std::unique_ptr<T[]> _data;
    std::size_t _capacity = 0;
    std::size_t _count = 0;
};

} // namespace TessorUI
