#include "Platform/Tasks/Awaitables.h"

#include "Platform/Loop/ThreadRole.h"
#include "Platform/Runtime/Exceptions.h"

#include <atomic>
#include <memory>

namespace Platform {

namespace {

// Suspends the awaiting coroutine in the loop's frame waits; registration happens in await_suspend.
// Coroutines here keep awaiters in named locals: g++ 12 can destroy a temporary's captures twice when it
// is built inside a co_await expression.
template <class Register>
class FrameWaitAwaiter {
public:
    explicit FrameWaitAwaiter(Register reg) : _register(std::move(reg)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        _slot.handle = handle;
        _register(&_slot);
    }
    void await_resume() const {
        switch (_slot.outcome) {
        case WaitOutcome::Cancelled:
            throw OperationCanceledException();
        case WaitOutcome::Faulted:
            std::rethrow_exception(_slot.error);
        default:
            break;
        }
    }

private:
    Register _register;
    FrameWaitSlot _slot;
};

Application& LoopForWait(const CancellationToken& token) {
    auto& app = Application::Current();
    if (app.IsShuttingDown() || token.IsCancellationRequested()) {
        throw OperationCanceledException();
    }
    return app;
}

// Resumes `frames` frames after the current one.
Task<> WaitFrames(int frames, CancellationToken token) {
    auto& app = LoopForWait(token);
    if (frames <= 0) {
        co_return;
    }
    long long target = app.TimeValues().frameCount + frames;
    FrameWaitAwaiter wait(
        [&app, target, token](FrameWaitSlot* slot) { app.Scheduler().WaitFrames(slot, target, token); });
    co_await wait;
}

// Posts the resumption of a suspended coroutine. Once posted, the coroutine may already run on another
// thread, so nothing here touches its frame after the post; the hop's own state decides whether the queue
// refused it on the spot (go on at once, as cancelled) or cancels it later (resume as cancelled).
template <class Post>
bool PostHop(std::coroutine_handle<> handle, bool* cancelled, Post post) {
    enum : int { Posting, Posted, Refused };
    auto phase = std::make_shared<std::atomic<int>>(Posting);
    post([handle] { handle.resume(); },
         [handle, cancelled, phase] {
             *cancelled = true;
             int expected = Posting;
             if (!phase->compare_exchange_strong(expected, Refused)) {
                 handle.resume();
             }
         });
    int expected = Posting;
    return phase->compare_exchange_strong(expected, Posted);
}

// A hop asked for with a cancelled token does not suspend: it goes on at once, as cancelled.
template <class Post>
bool SuspendForHop(std::coroutine_handle<> handle, const CancellationToken& token, bool& cancelled,
                   Post post) {
    if (token.IsCancellationRequested()) {
        cancelled = true;
        return false;
    }
    return PostHop(handle, &cancelled, std::move(post));
}

} // namespace

Task<> Yield(CancellationToken token) {
    return WaitFrames(1, std::move(token));
}

Task<> NextFrame(CancellationToken token) {
    return WaitFrames(1, std::move(token));
}

Task<> DelayFrame(int frames, CancellationToken token) {
    return WaitFrames(frames, std::move(token));
}

Task<> Delay(double seconds, TimeBase timeBase, CancellationToken token) {
    auto& app = LoopForWait(token);
    if (seconds <= 0) {
        co_return;
    }
    double start = 0;
    switch (timeBase) {
    case TimeBase::Game:
        start = app.TimeValues().time;
        break;
    case TimeBase::Unscaled:
        start = app.TimeValues().unscaledTime;
        break;
    case TimeBase::Realtime:
        start = app.RealtimeSinceStartup();
        break;
    }
    double target = start + seconds;
    FrameWaitAwaiter wait([&app, timeBase, target, token](FrameWaitSlot* slot) {
        app.Scheduler().WaitTime(slot, timeBase, target, token);
    });
    co_await wait;
}

Task<> Delay(double seconds, CancellationToken token) {
    return Delay(seconds, TimeBase::Game, std::move(token));
}

Task<> WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    auto& app = LoopForWait(token);
    if (predicate()) {
        co_return;
    }
    FrameWaitAwaiter wait([&app, predicate, token](FrameWaitSlot* slot) {
        app.Scheduler().WaitCondition(slot, predicate, token);
    });
    co_await wait;
}

Task<> WaitWhile(std::function<bool()> predicate, CancellationToken token) {
    return WaitUntil([predicate = std::move(predicate)] { return !predicate(); }, std::move(token));
}

bool SwitchToMainThread::await_ready() const {
    auto* app = Application::TryCurrent();
    // Without an application only a pool worker knows it is not the main thread: it goes on below, as
    // cancelled, rather than as if it had reached the main thread.
    return app ? app->IsMainThread() : !IsPoolWorkerThread();
}

bool SwitchToMainThread::await_suspend(std::coroutine_handle<> handle) {
    if (!Application::TryCurrent()) {
        _cancelled = true;
        return false;
    }
    return SuspendForHop(handle, _token, _cancelled, [](auto run, auto cancel) {
        Application::Current().PostToMainThread(std::move(run), std::move(cancel));
    });
}

void SwitchToMainThread::await_resume() const {
    if (_cancelled) {
        throw OperationCanceledException();
    }
}

bool SwitchToThreadPool::await_suspend(std::coroutine_handle<> handle) {
    return SuspendForHop(handle, _token, _cancelled, [](auto run, auto cancel) {
        Application::Current().PostToThreadPool(std::move(run), std::move(cancel));
    });
}

void SwitchToThreadPool::await_resume() const {
    if (_cancelled) {
        throw OperationCanceledException();
    }
}

} // namespace Platform
