#pragma once

#include "Platform/Tasks/Task.h"

#include <exception>
#include <memory>

namespace Platform {

// Completes a task from outside. Copies share one task; a second completion does nothing. When the last
// copy goes away with the task still pending, the coroutines waiting on it are destroyed (they could
// never resume).
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _producer(std::make_shared<Detail::TaskProducer<T>>()) {}

    ::Platform::Task<T> Task() const { return ::Platform::Task<T>(_producer->State()); }

    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    bool TrySetResult(U value) {
        return _producer->State()->TrySetResult(std::move(value));
    }
    template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
    bool TrySetResult() {
        return _producer->State()->TrySetResult();
    }
    bool TrySetCanceled() { return _producer->State()->TrySetCanceled(); }
    bool TrySetException(std::exception_ptr error) {
        return _producer->State()->TrySetException(std::move(error));
    }
    template <class E>
    bool TrySetException(const E& error) {
        return TrySetException(std::make_exception_ptr(error));
    }

    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    void SetResult(U value) {
        if (!TrySetResult(std::move(value))) {
            throw InvalidOperationException(
                "An attempt was made to transition a task to a final state when it had "
                "already completed.");
        }
    }
    template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
    void SetResult() {
        if (!TrySetResult()) {
            throw InvalidOperationException(
                "An attempt was made to transition a task to a final state when it had "
                "already completed.");
        }
    }

    bool IsCompleted() const noexcept { return _producer->State()->IsCompleted(); }

private:
    std::shared_ptr<Detail::TaskProducer<T>> _producer;
};

} // namespace Platform
