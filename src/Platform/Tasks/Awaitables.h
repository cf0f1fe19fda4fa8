#pragma once

#include "Platform/Loop/Application.h"
#include "Platform/Loop/FrameScheduler.h"
#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <coroutine>
#include <functional>
#include <type_traits>

namespace Platform {

// --- Waits on the main loop. Each returns a task that starts at once and resumes on the main thread in the
// loop's frame-wait step; a cancelled token ends it as cancelled at its next check, and the loop's
// shutdown cancels it.

// Resumes in the next frame.
Task<> Yield(CancellationToken token = {});
Task<> NextFrame(CancellationToken token = {});
// Resumes `frames` frames later (at once for 0 or less).
Task<> DelayFrame(int frames, CancellationToken token = {});
// Resumes once `seconds` of the chosen time base have passed (at once for 0 or less).
Task<> Delay(double seconds, TimeBase timeBase = TimeBase::Game, CancellationToken token = {});
Task<> Delay(double seconds, CancellationToken token);
// Resumes in the first frame in which the predicate holds (at once when it already does).
Task<> WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
Task<> WaitWhile(std::function<bool()> predicate, CancellationToken token = {});

// --- Thread hops: awaited inside a coroutine, they move the rest of it to another thread.

// Continues on the main thread: at once when already there, else at the next drain of the main queue.
class SwitchToMainThread {
public:
    explicit SwitchToMainThread(CancellationToken token = {}) : _token(std::move(token)) {}
    bool await_ready() const;
    bool await_suspend(std::coroutine_handle<> handle);
    void await_resume() const;

private:
    CancellationToken _token;
    bool _cancelled = false;
};

// Continues on a worker thread of the pool. Code after it must not touch game state.
class SwitchToThreadPool {
public:
    explicit SwitchToThreadPool(CancellationToken token = {}) : _token(std::move(token)) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> handle);
    void await_resume() const;

private:
    CancellationToken _token;
    bool _cancelled = false;
};

// Runs `work` on the pool; the task completes on the main thread with its result or error, or as cancelled,
// also on the main thread, when the loop shuts down before the result gets there. A shutdown that stops
// waiting for `work` cancels the task and leaves `work` to finish alone, its result dropped: `work` must own
// what it uses (capture by value), since the awaiting coroutine may be gone by then.
template <class F, class R = std::invoke_result_t<F>>
Task<R> RunOnThreadPool(F work, CancellationToken token = {}) {
    TaskCompletionSource<R> source;
    if (token.IsCancellationRequested()) {
        source.TrySetCanceled();
        return source.Task();
    }
    auto& app = Application::Current();
    // Not the application itself: this job may outlive it.
    app.PostToThreadPool(
        [source, work = std::move(work), token, post = app.MainThreadPoster()]() mutable {
            auto cancelled = [source]() mutable { source.TrySetCanceled(); };
            if (token.IsCancellationRequested()) {
                post(cancelled, cancelled);
                return;
            }
            try {
                if constexpr (std::is_void_v<R>) {
                    work();
                    post([source]() mutable { source.TrySetResult(); }, cancelled);
                } else {
                    auto result = std::make_shared<R>(work());
                    post([source, result]() mutable { source.TrySetResult(std::move(*result)); }, cancelled);
                }
            } catch (...) {
                auto error = std::current_exception();
                post([source, error]() mutable { source.TrySetException(error); }, cancelled);
            }
        },
        [source]() mutable { source.TrySetCanceled(); }, [source]() mutable { source.TrySetCanceled(); });
    return source.Task();
}

} // namespace Platform
