#pragma once

#include "Platform/Runtime/Exceptions.h"
#include "Platform/Tasks/TaskState.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace Platform {

template <class T = void>
class Task;

namespace Detail {

template <class T>
class TaskPromise;

// Logs a failed detached task as an exception record.
void LogDetachedFailure(const std::exception_ptr& error);

class TaskPromiseCommon {
public:
    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { _error = std::current_exception(); }

protected:
    std::exception_ptr _error;
};

template <class T>
class TaskPromiseBase : public TaskPromiseCommon {
public:
    TaskPromiseBase() : _state(std::make_shared<TaskState<T>>()) { _state->AddProducer(); }
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;
    ~TaskPromiseBase() {
        if (_state) {
            _state->ReleaseProducer();
        }
    }

    Task<T> get_return_object() noexcept;

    // Completes the task only after the frame is gone, so the body's locals are destroyed before any
    // waiter resumes, and a long chain of finished tasks does not keep its frames.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<TaskPromise<T>> handle) noexcept {
            auto& promise = handle.promise();
            auto state = std::move(promise._state);
            auto error = std::move(promise._error);
            if constexpr (std::is_void_v<T>) {
                handle.destroy();
                if (error) {
                    FinishFailed(*state, std::move(error));
                } else {
                    state->TrySetResult();
                }
            } else {
                // The value moves into the state first, so nothing of the frame is needed once it is gone.
                if (!error) {
                    state->Stage(std::move(*promise._result));
                }
                handle.destroy();
                if (error) {
                    FinishFailed(*state, std::move(error));
                } else {
                    state->TrySetStaged();
                }
            }
            state->ReleaseProducer();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

protected:
    static void FinishFailed(TaskState<T>& state, std::exception_ptr error) {
        if (IsCancellation(error)) {
            state.TrySetCanceled(std::move(error));
        } else {
            state.TrySetException(std::move(error));
        }
    }

    std::shared_ptr<TaskState<T>> _state;
    std::conditional_t<std::is_void_v<T>, char, std::optional<T>> _result{};
    friend struct FinalAwaiter;
};

template <class T>
class TaskPromise final : public TaskPromiseBase<T> {
public:
    template <class U>
    void return_value(U&& value) {
        this->_result.emplace(std::forward<U>(value));
    }
};

template <>
class TaskPromise<void> final : public TaskPromiseBase<void> {
public:
    void return_void() noexcept {}
};

} // namespace Detail

namespace Detail {

// The outcome of a finished task: its value, or its error rethrown; a task without state is a completed
// task with the empty value.
template <class T>
T ReadResult(const std::shared_ptr<TaskState<T>>& state) {
    if (!state) {
        if constexpr (std::is_void_v<T>) {
            return;
        } else {
            return T{};
        }
    }
    state->RethrowIfFailed();
    if constexpr (!std::is_void_v<T>) {
        return state->Value();
    }
}

} // namespace Detail

// An awaitable task with shared completion state: copyable, awaitable by any number of waiters, each
// resumed synchronously at completion in the order it began to wait. A coroutine returning a Task runs
// at once until its first real suspension. A default-constructed task is a completed task without a value.
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = Detail::TaskPromise<T>;
    using ValueType = T;

    Task() = default;
    explicit Task(std::shared_ptr<Detail::TaskState<T>> state) noexcept : _state(std::move(state)) {}

    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    static Task FromResult(U value) {
        auto state = std::make_shared<Detail::TaskState<T>>();
        state->TrySetResult(std::move(value));
        return Task(std::move(state));
    }
    static Task CompletedTask() { return Task(); }
    static Task FromException(std::exception_ptr error) {
        auto state = std::make_shared<Detail::TaskState<T>>();
        state->TrySetException(std::move(error));
        return Task(std::move(state));
    }
    static Task FromCanceled() {
        auto state = std::make_shared<Detail::TaskState<T>>();
        state->TrySetCanceled();
        return Task(std::move(state));
    }

    TaskStatus Status() const noexcept { return _state ? _state->Status() : TaskStatus::Succeeded; }
    bool IsCompleted() const noexcept { return Status() != TaskStatus::Pending; }
    bool IsCompletedSuccessfully() const noexcept { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const noexcept { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const noexcept { return Status() == TaskStatus::Cancelled; }
    std::exception_ptr Exception() const noexcept {
        return _state && IsFaulted() ? _state->Error() : nullptr;
    }

    // The value of a finished task; throws its error, OperationCanceledException, or
    // InvalidOperationException while it is pending.
    T Result() const { return Detail::ReadResult(_state); }

    // Runs the callback when the task finishes (at once when it has).
    void OnCompleted(std::function<void()> callback) const {
        if (_state) {
            _state->OnCompleted(std::move(callback));
        } else {
            callback();
        }
    }

    // Detaches the task: nobody awaits it; a failure is logged as an exception record.
    void Forget() const {
        if (!_state) {
            return;
        }
        _state->OnCompleted([state = _state] {
            if (state->Status() == TaskStatus::Faulted) {
                Detail::LogDetachedFailure(state->Error());
            }
        });
    }

    bool operator==(const Task& other) const noexcept { return _state == other._state; }

    struct Awaiter {
        std::shared_ptr<Detail::TaskState<T>> state;
        bool await_ready() const noexcept { return !state || state->IsCompleted(); }
        bool await_suspend(std::coroutine_handle<> handle) { return state->TryAwait(handle); }
        T await_resume() const { return Detail::ReadResult(state); }
    };
    Awaiter operator co_await() const noexcept { return Awaiter{_state}; }

    const std::shared_ptr<Detail::TaskState<T>>& State() const noexcept { return _state; }

private:
    std::shared_ptr<Detail::TaskState<T>> _state;
};

template <class T>
Task<T> Detail::TaskPromiseBase<T>::get_return_object() noexcept {
    return Task<T>(_state);
}

// True for Task<T> of any T.
template <class T>
struct IsTask : std::false_type {};
template <class T>
struct IsTask<Task<T>> : std::true_type {};

} // namespace Platform
