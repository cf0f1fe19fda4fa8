#include "Core/TalvirUtils/TaskExtensions.h"

#include "Core/Managers/LifecycleEvents/LifecycleEventRaiser.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Loop/Time.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Event.h"

#include <cmath>
#include <memory>

namespace VIDazedize::Utils {

using Managers::LifecycleEvents::LifecycleEventRaiser;

namespace {

// The running-time count of one DelayFocusTime call.
struct FocusClock {
    bool ignoreTimeScale = true;
    double previous = 0;
    double elapsed = 0;
    // Set on a resume or focus gain: the next sample restarts the count instead of adding. The engine time
    // of the first frame after a return can still hold the time spent away (its real delta spans it), so
    // the restart waits for that frame rather than reading the time of the last frame before it.
    bool restartPending = false;

    double Read() const {
        return ignoreTimeScale ? Platform::Time::unscaledTimeAsDouble() : Platform::Time::timeAsDouble();
    }
    void Sample() {
        const double now = Read();
        if (restartPending) {
            restartPending = false;
        } else {
            elapsed += now - previous;
        }
        previous = now;
    }
};

// Leaves the raiser's events on every way out of DelayFocusTime, the frame's destruction at shutdown too.
class FocusClockSubscription {
public:
    FocusClockSubscription(const std::shared_ptr<LifecycleEventRaiser>& raiser,
                           const std::shared_ptr<FocusClock>& clock)
        : _raiser(raiser), _onPause(clock.get(), "DelayFocusTime.ApplicationPause",
                                    [clock](bool paused) {
                                        if (!paused) {
                                            clock->restartPending = true;
                                        }
                                    }),
          _onFocus(clock.get(), "DelayFocusTime.ApplicationFocus", [clock](bool hasFocus) {
              if (hasFocus) {
                  clock->restartPending = true;
              }
          }) {
        raiser->ApplicationPause += _onPause;
        raiser->ApplicationFocus += _onFocus;
    }
    FocusClockSubscription(const FocusClockSubscription&) = delete;
    FocusClockSubscription& operator=(const FocusClockSubscription&) = delete;
    ~FocusClockSubscription() {
        if (auto raiser = _raiser.lock()) {
            raiser->ApplicationPause -= _onPause;
            raiser->ApplicationFocus -= _onFocus;
        }
    }

private:
    std::weak_ptr<LifecycleEventRaiser> _raiser;
    Platform::Event<bool>::Handler _onPause;
    Platform::Event<bool>::Handler _onFocus;
};

Platform::Task<> InvokeWithDelayAsync(std::function<void()> action, float delaySeconds,
                                      Platform::CancellationToken cancellationToken) {
    try {
        const auto delay = Platform::TimeSpan::FromMilliseconds(std::round(delaySeconds * 1000.0));
        auto wait = TaskExtensions::Wait(delay, cancellationToken);
        const bool ranOut = co_await wait;
        if (ranOut && action) {
            action();
        }
    } catch (const Platform::OperationCanceledException&) {
        // The loop shut down first: the call is given up, which is no failure.
    } catch (const std::exception& e) {
        Platform::Console::LogException(e);
    } catch (...) {
        Platform::Console::LogException(std::current_exception());
    }
}

} // namespace

Platform::Task<> TaskExtensions::DelayFocusTime(float seconds, bool ignoreTimeScale,
                                                Platform::CancellationToken token) {
    auto clock = std::make_shared<FocusClock>();
    clock->ignoreTimeScale = ignoreTimeScale;
    clock->previous = clock->Read();
    FocusClockSubscription subscription(LifecycleEventRaiser::Instance(), clock);
    while (clock->elapsed < seconds) {
        token.ThrowIfCancellationRequested();
        // While the application does not run nothing is counted and `previous` stays; the restart on its
        // return drops the time away.
        if (LifecycleEventRaiser::IsApplicationRunning()) {
            clock->Sample();
        }
        auto nextFrame = Platform::Yield();
        co_await nextFrame;
    }
}

Platform::Task<> TaskExtensions::RealtimeDelay(double seconds, Platform::CancellationToken token) {
    return Platform::Delay(seconds, Platform::TimeBase::Realtime, std::move(token));
}

Platform::Task<bool> TaskExtensions::Wait(Platform::TimeSpan timeout, Platform::CancellationToken token) {
    try {
        auto delay = RealtimeDelay(timeout.TotalSeconds(), token);
        co_await delay;
    } catch (const Platform::OperationCanceledException&) {
        if (!token.IsCancellationRequested()) {
            throw; // the loop shut down: not the caller's cancellation
        }
        co_return false;
    }
    co_return true;
}

Platform::Task<bool> TaskExtensions::Wait(int timeoutMs, Platform::CancellationToken token) {
    return Wait(Platform::TimeSpan::FromMilliseconds(timeoutMs), std::move(token));
}

void TaskExtensions::InvokeWithDelay(std::function<void()> action, float delaySeconds,
                                     Platform::CancellationToken cancellationToken) {
    InvokeWithDelayAsync(std::move(action), delaySeconds, std::move(cancellationToken)).Forget();
}

Platform::Task<> TaskExtensions::WaitUntilWithTimeout(std::function<bool()> predicate, double timeout) {
    const auto start = Platform::DateTime::UtcNow();
    auto timedOut = [&start, timeout] {
        return (Platform::DateTime::UtcNow() - start).TotalSeconds() > timeout;
    };
    while (!predicate() && !timedOut()) {
        auto nextFrame = Platform::Yield();
        co_await nextFrame;
    }
    if (timedOut()) {
        throw Platform::TimeoutException("Async operation timed out.");
    }
}

Platform::Task<> TaskExtensions::WaitXFrames(int frames) {
    const long long target = static_cast<long long>(Platform::Time::frameCount()) + frames;
    while (Platform::Time::frameCount() < target) {
        auto nextFrame = Platform::Yield();
        co_await nextFrame;
    }
}

Platform::Task<> TaskExtensions::WhenAllSequentialAsync(
    std::optional<std::vector<std::function<Platform::Task<>()>>> taskWrappers) {
    if (!taskWrappers) {
        throw Platform::ArgumentNullException("taskWrappers");
    }
    for (const auto& wrapper : *taskWrappers) {
        auto task = wrapper();
        co_await task;
    }
}

void TaskExtensions::LogFailureOnWorker(std::exception_ptr error) {
    auto* app = Platform::Application::TryCurrent();
    if (!app) {
        Platform::Console::LogException(error);
        return;
    }
    // Once the loop shuts down the record is written on the main thread instead; it is never lost.
    app->PostToThreadPool([error] { Platform::Console::LogException(error); },
                          [error] { Platform::Console::LogException(error); });
}

} // namespace VIDazedize::Utils
