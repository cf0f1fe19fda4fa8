#pragma once

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <cstddef>
#include <exception>
#include <vector>

namespace Platform {

namespace Detail {

// Awaits one task of a group and records how it ended: the first fault wins over a cancellation.
struct GroupOutcome {
    std::exception_ptr firstFault;
    bool cancelled = false;

    template <class T>
    void Note(const Task<T>& task) {
        if (task.IsFaulted()) {
            if (!firstFault) {
                firstFault = task.Exception();
            }
        } else if (task.IsCanceled()) {
            cancelled = true;
        }
    }
    void Throw() const {
        if (firstFault) {
            std::rethrow_exception(firstFault);
        }
        if (cancelled) {
            throw OperationCanceledException();
        }
    }
};

template <class T>
Task<> AwaitQuietly(Task<T> task) {
    try {
        co_await task;
    } catch (...) {
    }
}

// Waits for every task, whatever its outcome, and tells how the group ended.
template <class T>
Task<GroupOutcome> SettleAll(std::vector<Task<T>> tasks) {
    GroupOutcome outcome;
    for (auto& task : tasks) {
        auto settled = AwaitQuietly(task);
        co_await settled;
        outcome.Note(task);
    }
    co_return outcome;
}

} // namespace Detail

// Completes when every task has: faulted with the first fault in list order, else cancelled if any was,
// else with the results in list order.
template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    auto settled = Detail::SettleAll(tasks);
    Detail::GroupOutcome outcome = co_await settled;
    outcome.Throw();
    std::vector<T> results;
    results.reserve(tasks.size());
    for (auto& task : tasks) {
        results.push_back(task.Result());
    }
    co_return results;
}

Task<> WhenAll(std::vector<Task<>> tasks);

template <class... T>
Task<> WhenAll(Task<T>... tasks) {
    std::vector<Task<>> settled{Detail::AwaitQuietly(tasks)...};
    for (auto& task : settled) {
        co_await task;
    }
    Detail::GroupOutcome outcome;
    (outcome.Note(tasks), ...);
    outcome.Throw();
}

// Completes with the index of the first task to finish, however it finished; when several have already
// finished, the lowest index.
template <class T>
Task<size_t> WhenAny(const std::vector<Task<T>>& tasks) {
    for (size_t i = 0; i < tasks.size(); ++i) {
        if (tasks[i].IsCompleted()) {
            return Task<size_t>::FromResult(i);
        }
    }
    if (tasks.empty()) {
        return Task<size_t>::FromException(
            std::make_exception_ptr(ArgumentException("WhenAny needs at least one task.")));
    }
    TaskCompletionSource<size_t> first;
    for (size_t i = 0; i < tasks.size(); ++i) {
        tasks[i].OnCompleted([first, i]() mutable { first.TrySetResult(i); });
    }
    return first.Task();
}

template <class... T>
Task<size_t> WhenAny(const Task<T>&... tasks) {
    size_t index = 0;
    size_t done = sizeof...(T);
    ((done == sizeof...(T) && tasks.IsCompleted() ? (done = index, ++index) : ++index), ...);
    if (done != sizeof...(T)) {
        return Task<size_t>::FromResult(done);
    }
    TaskCompletionSource<size_t> first;
    index = 0;
    ((tasks.OnCompleted([first, i = index++]() mutable { first.TrySetResult(i); })), ...);
    return first.Task();
}

} // namespace Platform
