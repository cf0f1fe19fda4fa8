#pragma once

#include "Platform/Loop/FrameScheduler.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/TimeSpan.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/WhenAll.h"

#include <cmath>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace VIDazedize::Utils {

// Small awaitable operations for every subsystem: delays that count only the time the application runs
// in focus, a time-out race, timed waits, a delayed call, frame and condition waits, sequential running of
// task factories, error-catching wrappers and a fault logger for tasks nobody awaits. No state.
//
// Start them on the main thread: their continuations resume there, in the loop's frame-wait step. The
// loop's shutdown ends every wait as cancelled; a cancellation is never reported as a time-out or failure.
class TaskExtensions {
public:
    using ErrorHandler = std::function<void(const std::exception_ptr&)>;

    // Completes after `seconds` of engine time (unscaled with ignoreTimeScale, else game time) counted only
    // while LifecycleEventRaiser::IsApplicationRunning, sampled once per frame; the time away (background,
    // focus loss) is dropped. Ends as cancelled at the first frame check after `token` is cancelled.
    // 0 seconds or less completes at once.
    static Platform::Task<> DelayFocusTime(float seconds, bool ignoreTimeScale,
                                           Platform::CancellationToken token = {});

    // Races `task` against a timer of `secondsDelay`: DelayFocusTime when runOnlyWhenApplicationIsFocused,
    // else real time in whole milliseconds (rounded down). The task first (also when both are done): its
    // result or failure, and the timer is stopped. The timer first: TimeoutException "The operation has
    // timed out." with throwTimeoutException, else the empty result; `task` is not cancelled and its later
    // outcome is ignored.
    template <class T>
    static Platform::Task<T> TimeoutAfter(Platform::Task<T> task, float secondsDelay,
                                          bool runOnlyWhenApplicationIsFocused = false,
                                          bool ignoreTimeScale = true, bool throwTimeoutException = true) {
        Platform::CancellationTokenSource timerSource;
        Platform::Task<> timer =
            runOnlyWhenApplicationIsFocused
                ? DelayFocusTime(secondsDelay, ignoreTimeScale, timerSource.Token())
                : RealtimeDelay(std::floor(secondsDelay * 1000.0f) / 1000.0, timerSource.Token());
        auto first = Platform::WhenAny(task, timer);
        const size_t winner = co_await first;
        if (winner == 0) {
            timerSource.Cancel();
            co_return co_await task;
        }
        // A timer that did not run out (the loop shut down) ends the race the same way.
        if (!timer.IsCompletedSuccessfully()) {
            co_await timer;
        }
        if (throwTimeoutException) {
            throw Platform::TimeoutException("The operation has timed out.");
        }
        if constexpr (!std::is_void_v<T>) {
            co_return T{};
        }
    }

    // True when the real-time delay ran its full length, false when `token` cancelled it.
    static Platform::Task<bool> Wait(Platform::TimeSpan timeout, Platform::CancellationToken token = {});
    static Platform::Task<bool> Wait(int timeoutMs, Platform::CancellationToken token = {});

    // Returns at once; after `delaySeconds` of real time (rounded to the millisecond) calls the action on
    // the main thread, unless `cancellationToken` was cancelled first. Failures are written to the
    // exception log and go no further.
    static void InvokeWithDelay(std::function<void()> action, float delaySeconds,
                                Platform::CancellationToken cancellationToken = {});

    // Completes in the first frame in which the predicate holds, or fails with TimeoutException "Async
    // operation timed out." once more than `timeout` seconds of UTC wall-clock time have passed (also when
    // the predicate turned true only after that).
    static Platform::Task<> WaitUntilWithTimeout(std::function<bool()> predicate, double timeout);

    // Completes once the frame counter has advanced by `frames` (at once for 0 or less).
    static Platform::Task<> WaitXFrames(int frames);

    // Calls the factories one after the other, each after the previous task finished; the first failure
    // ends the whole and the remaining factories are never called. No sequence (nullopt) fails with
    // ArgumentNullException naming "taskWrappers".
    static Platform::Task<>
    WhenAllSequentialAsync(std::optional<std::vector<std::function<Platform::Task<>()>>> taskWrappers);
    static Platform::Task<>
    WhenAllSequentialAsync(std::vector<std::function<Platform::Task<>()>> taskWrappers) {
        return WhenAllSequentialAsync(
            std::optional<std::vector<std::function<Platform::Task<>()>>>(std::move(taskWrappers)));
    }
    // The typed form gives the results in sequence order.
    template <class T>
    requires(!std::is_void_v<T>) static Platform::Task<std::vector<T>> WhenAllSequentialAsync(
        std::optional<std::vector<std::function<Platform::Task<T>()>>> taskWrappers) {
        if (!taskWrappers) {
            throw Platform::ArgumentNullException("taskWrappers");
        }
        std::vector<T> results;
        results.reserve(taskWrappers->size());
        for (const auto& wrapper : *taskWrappers) {
            auto task = wrapper();
            results.push_back(co_await task);
        }
        co_return results;
    }
    template <class T>
    requires(!std::is_void_v<T>) static Platform::Task<std::vector<T>> WhenAllSequentialAsync(
        std::vector<std::function<Platform::Task<T>()>> taskWrappers) {
        return WhenAllSequentialAsync<T>(
            std::optional<std::vector<std::function<Platform::Task<T>()>>>(std::move(taskWrappers)));
    }

    // Awaits the task; a failure goes to `errorHandler` (when given) and the result is the empty value. An
    // error thrown by the handler becomes the failure of TryAsync; a cancellation stays a cancellation.
    template <class T>
    static Platform::Task<T> TryAsync(Platform::Task<T> task, ErrorHandler errorHandler = {}) {
        std::exception_ptr failure;
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                co_return;
            } else {
                co_return co_await task;
            }
        } catch (const Platform::OperationCanceledException&) {
            throw;
        } catch (...) {
            failure = std::current_exception();
        }
        if (errorHandler) {
            errorHandler(failure);
        }
        if constexpr (!std::is_void_v<T>) {
            co_return T{};
        }
    }

    // Writes the task's failure to the exception log, from a worker thread, when it ends in one;
    // completion and cancellation write nothing.
    template <class T>
    static void LogUncaughtException(const Platform::Task<T>& task) {
        task.OnCompleted([state = task.State()] {
            if (state && state->Status() == Platform::TaskStatus::Faulted) {
                LogFailureOnWorker(state->Error());
            }
        });
    }

private:
    static Platform::Task<> RealtimeDelay(double seconds, Platform::CancellationToken token);
    static void LogFailureOnWorker(std::exception_ptr error);
};

} // namespace VIDazedize::Utils
