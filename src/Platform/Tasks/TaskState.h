#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform {

enum class TaskStatus { Pending, Succeeded, Faulted, Cancelled };

namespace Detail {

// One waiter of a task: a suspended coroutine or a callback.
struct TaskContinuation {
    std::coroutine_handle<> handle;
    std::function<void()> callback;
};

// The completion state shared by a task's handles, its producer (a coroutine or a completion source) and
// its waiters. Waiters resume synchronously at completion, in the order they began to wait.
//
// Producers are counted: when the last one goes away while the task is pending, nobody can complete it
// any more, and the coroutines waiting on it could never resume; their frames are destroyed then
// (their locals' destructors run) instead of leaking.
class TaskStateBase : public std::enable_shared_from_this<TaskStateBase> {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    virtual ~TaskStateBase() = default;

    TaskStatus Status() const noexcept { return _status.load(std::memory_order_acquire); }
    bool IsCompleted() const noexcept { return Status() != TaskStatus::Pending; }

    // Registers a suspended coroutine; false when the task already finished (the caller goes on at once).
    bool TryAwait(std::coroutine_handle<> handle);
    // Runs the callback at completion, or at once when already finished.
    void OnCompleted(std::function<void()> callback);

    // Valid after completion.
    const std::exception_ptr& Error() const noexcept { return _error; }
    // Throws the stored error, or OperationCanceledException for a cancelled task without one.
    void RethrowIfFailed() const;

    void AddProducer() noexcept { _producers.fetch_add(1, std::memory_order_relaxed); }
    void ReleaseProducer() noexcept;

    bool TrySetException(std::exception_ptr error) {
        return Finish(TaskStatus::Faulted, std::move(error), [] {});
    }
    bool TrySetCanceled(std::exception_ptr error = nullptr) {
        return Finish(TaskStatus::Cancelled, std::move(error), [] {});
    }

protected:
    std::mutex& StateLock() const noexcept { return _lock; }

    template <class Store>
    bool Finish(TaskStatus status, std::exception_ptr error, Store&& store) {
        std::vector<TaskContinuation> waiters;
        {
            std::lock_guard lock(_lock);
            if (_status.load(std::memory_order_relaxed) != TaskStatus::Pending) {
                return false;
            }
            store();
            _error = std::move(error);
            TakeWaiters(waiters);
            _status.store(status, std::memory_order_release);
        }
        RunWaiters(waiters);
        return true;
    }

private:
    void TakeWaiters(std::vector<TaskContinuation>& out);
    void RunWaiters(std::vector<TaskContinuation>& waiters) noexcept;
    void Abandon() noexcept;

    mutable std::mutex _lock;
    std::atomic<TaskStatus> _status{TaskStatus::Pending};
    std::exception_ptr _error;
    std::optional<TaskContinuation> _first;
    std::vector<TaskContinuation> _more;
    std::atomic<int> _producers{0};
};

template <class T>
class TaskState final : public TaskStateBase {
public:
    template <class U>
    bool TrySetResult(U&& value) {
        return Finish(TaskStatus::Succeeded, nullptr, [&] { _value.emplace(std::forward<U>(value)); });
    }
    // The producer's value, held until TrySetStaged completes the task with it.
    template <class U>
    void Stage(U&& value) {
        std::lock_guard lock(StateLock());
        _value.emplace(std::forward<U>(value));
    }
    bool TrySetStaged() {
        return Finish(TaskStatus::Succeeded, nullptr, [] {});
    }
    // Valid after a successful completion.
    const T& Value() const { return *_value; }

private:
    std::optional<T> _value;
};

template <>
class TaskState<void> final : public TaskStateBase {
public:
    bool TrySetResult() {
        return Finish(TaskStatus::Succeeded, nullptr, [] {});
    }
};

// A producer handle shared by the copies of a completion source; the last copy releases the producer.
template <class T>
class TaskProducer {
public:
    TaskProducer() : _state(std::make_shared<TaskState<T>>()) { _state->AddProducer(); }
    TaskProducer(const TaskProducer&) = delete;
    TaskProducer& operator=(const TaskProducer&) = delete;
    ~TaskProducer() { _state->ReleaseProducer(); }
    const std::shared_ptr<TaskState<T>>& State() const noexcept { return _state; }

private:
    std::shared_ptr<TaskState<T>> _state;
};

bool IsCancellation(const std::exception_ptr& error) noexcept;

} // namespace Detail
} // namespace Platform
