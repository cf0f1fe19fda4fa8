#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace VIDazedize::Utils {

// A last-in-first-out stack that can also find and remove an element anywhere in it (by ==). Duplicates are
// allowed. Not synchronised: main thread.
template <class T>
class StackList {
public:
    std::size_t Count() const noexcept { return items.size(); }

    void Push(T item) { items.push_back(std::move(item)); }

    // The top element, removed; T's default value (no object) on an empty stack, which stays as it is.
    T Pop() {
        if (items.empty()) {
            return T{};
        }
        T top = std::move(items.back());
        items.pop_back();
        return top;
    }

    // Removes the first occurrence counted from the bottom; nothing when absent.
    void Remove(const T& item) {
        auto found = std::find(items.begin(), items.end(), item);
        if (found != items.end()) {
            items.erase(found);
        }
    }

    bool Contains(const T& item) const { return std::find(items.begin(), items.end(), item) != items.end(); }

    // The stack's own list, bottom first: changes through it change the stack.
    std::vector<T>& ToList() noexcept { return items; }
    const std::vector<T>& ToList() const noexcept { return items; }

    void Clear() noexcept { items.clear(); }

private:
    std::vector<T> items; // bottom first, top last
};

} // namespace VIDazedize::Utils
