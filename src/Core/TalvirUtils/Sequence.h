#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <iterator>
#include <memory>
#include <ranges>
#include <type_traits>
#include <utility>

namespace VIDazedize::Utils {

// A lazy, single-pass sequence produced by a coroutine that co_yields its elements: nothing runs until the
// first element is asked for, and each step runs the producer only up to its next element. An error raised
// by the producer reaches the reader at the step that raised it.
//
// Ownership: the sequence owns the coroutine frame and frees it when destroyed. A producer must own what it
// reads (take its inputs by value or as views of data that outlives the sequence). Single-threaded: read it
// on the thread that reads the data it walks.
template <class T>
class Sequence {
public:
    struct promise_type {
        const T* current = nullptr;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(const T& value) noexcept {
            current = std::addressof(value);
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        // Producers only yield: awaiting inside one is a mistake the compiler should catch.
        template <class U>
        std::suspend_never await_transform(U&&) = delete;
    };

    class iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        iterator() = default;

        const T& operator*() const { return *_handle.promise().current; }
        const T* operator->() const { return _handle.promise().current; }
        iterator& operator++() {
            Resume(_handle);
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const iterator& it, std::default_sentinel_t) noexcept {
            return !it._handle || it._handle.done();
        }

    private:
        friend class Sequence;
        explicit iterator(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
        std::coroutine_handle<promise_type> _handle;
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept
        : _handle(std::exchange(other._handle, {})), _started(std::exchange(other._started, false)) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
            _started = std::exchange(other._started, false);
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Destroy(); }

    // Runs the producer to its first element. Single pass: call once.
    iterator begin() {
        if (_handle && !_started) {
            _started = true;
            Resume(_handle);
        }
        return iterator(_handle);
    }
    std::default_sentinel_t end() const noexcept { return {}; }

private:
    using Handle = std::coroutine_handle<promise_type>;

    explicit Sequence(Handle handle) : _handle(handle) {}

    static void Resume(Handle handle) {
        handle.resume();
        if (handle.promise().error) {
            std::rethrow_exception(std::exchange(handle.promise().error, {}));
        }
    }

    void Destroy() noexcept {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }

    Handle _handle;
    bool _started = false;
};

} // namespace VIDazedize::Utils
