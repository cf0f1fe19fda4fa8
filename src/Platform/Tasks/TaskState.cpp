/*
 * Stores the waiters of a pending task and hands them on when it ends. They are taken out in one
 * step under the lock, then resumed in order, or, when the last producer leaves without a result,
 * their coroutines are destroyed. The lock is released before a waiter runs or is destroyed, since
 * either may use this same state again.
 */
#include "Platform/Tasks/TaskState.h"

#include "Platform/Console/Console.h"
#include "Platform/Runtime/Exceptions.h"

namespace Platform::Detail {

bool TaskStateBase::TryAwait(std::coroutine_handle<> handle) {
    std::lock_guard lock(_lock);
    if (_status.load(std::memory_order_relaxed) != TaskStatus::Pending) {
        // Finish changes the status under the same lock, so a handle is either stored before the
        // waiters are taken or refused here; none is left behind.
        return false;
    }
    if (!_first) {
        _first.emplace(TaskContinuation{handle, {}});
    } else {
        _more.push_back(TaskContinuation{handle, {}});
    }
    return true;
}

void TaskStateBase::OnCompleted(std::function<void()> callback) {
    {
        std::lock_guard lock(_lock);
        if (_status.load(std::memory_order_relaxed) == TaskStatus::Pending) {
            if (!_first) {
                _first.emplace(TaskContinuation{{}, std::move(callback)});
            } else {
                _more.push_back(TaskContinuation{{}, std::move(callback)});
            }
            return;
        }
    }
    callback();
}

void TaskStateBase::RethrowIfFailed() const {
    switch (Status()) {
    case TaskStatus::Faulted:
        std::rethrow_exception(_error);
    case TaskStatus::Cancelled:
        if (_error) {
            std::rethrow_exception(_error);
        }
        throw OperationCanceledException();
    case TaskStatus::Pending:
        throw InvalidOperationException("The task has not completed yet.");
    case TaskStatus::Succeeded:
        break;
    }
}

void TaskStateBase::TakeWaiters(std::vector<TaskContinuation>& out) {
    // Callers hold _lock. _first is filled before _more, so an empty _first means no waiters; with
    // two in _more, three come out, oldest first.
    if (_first) {
        out.reserve(1 + _more.size());
        out.push_back(std::move(*_first));
        _first.reset();
        for (auto& waiter : _more) {
            out.push_back(std::move(waiter));
        }
        _more.clear();
    }
}

void TaskStateBase::RunWaiters(std::vector<TaskContinuation>& waiters) noexcept {
    for (auto& waiter : waiters) {
        if (waiter.handle) {
            waiter.handle.resume();
        } else if (waiter.callback) {
            Console::RunLogged(waiter.callback);
        }
    }
}

void TaskStateBase::ReleaseProducer() noexcept {
    // fetch_sub returns the old count, so 1 marks the last producer.
    if (_producers.fetch_sub(1, std::memory_order_acq_rel) == 1 && !IsCompleted()) {
        Abandon();
    }
}

void TaskStateBase::Abandon() noexcept {
    auto self = shared_from_this(); // a destroyed waiter may hold the last handle of this state
    std::vector<TaskContinuation> waiters;
    {
        std::lock_guard lock(_lock);
        if (_status.load(std::memory_order_relaxed) != TaskStatus::Pending) {
            return;
        }
        TakeWaiters(waiters);
    }
    // Callbacks are dropped without running, and the status stays Pending.
    for (auto& waiter : waiters) {
        if (waiter.handle) {
            waiter.handle.destroy();
        }
    }
}

bool IsCancellation(const std::exception_ptr& error) noexcept {
    try {
        // An exception_ptr shows its type only when rethrown; the error must not be null.
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace Platform::Detail
