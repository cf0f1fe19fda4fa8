#include "Platform/Loop/Application.h"

#include "Platform/Console/Console.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fmt/format.h>

namespace Platform {

namespace {
std::atomic<Application*> g_current{nullptr};
} // namespace

Application::Application(ApplicationOptions options)
    : _options(options), _mainThreadId(std::this_thread::get_id()),
      _pool(std::make_unique<ThreadPool>(options.threadPoolThreads)) {
    if (options.realClock) {
        _clock = std::make_unique<RealClock>();
    } else {
        auto manual = std::make_unique<ManualClock>();
        _manualClock = manual.get();
        _clock = std::move(manual);
    }
    _lastFrameRealtime = _clock->Now();
    Application* expected = nullptr;
    if (!g_current.compare_exchange_strong(expected, this)) {
        throw InvalidOperationException("Only one Application may run at a time.");
    }
    _scene = std::make_unique<Scene>();
    Scene::SetActive(_scene.get());
}

Application::~Application() {
    const bool onMainThread = IsMainThread();
    if (onMainThread) {
        Shutdown();
    } else {
        // Cancel paths resume game code, which runs on the main thread only: what waits is dropped instead.
        Console::LogError("The application was destroyed off its main thread; the work still waiting is "
                          "dropped without its cancel paths.");
        _shuttingDown.store(true, std::memory_order_release);
        _pool->Stop(std::chrono::duration<double>(_options.shutdownWaitSeconds));
    }
    _scene.reset(); // stops being the active scene
    // Last give-ups other threads posted meanwhile; the queue refuses anything later.
    for (auto& work : _mainQueue->Close()) {
        if (work.cancel && onMainThread) {
            Console::RunLogged(work.cancel);
        }
    }
    g_current.store(nullptr);
}

Application& Application::Current() {
    auto* app = g_current.load();
    if (!app) {
        throw InvalidOperationException("No Application is running.");
    }
    return *app;
}

Application* Application::TryCurrent() noexcept {
    return g_current.load();
}

void Application::AdvanceTime() {
    double now = _clock->Now();
    double realDelta = std::max(0.0, now - _lastFrameRealtime);
    _lastFrameRealtime = now;
    _time.frameCount += 1;
    _time.unscaledDeltaTime = realDelta;
    _time.unscaledTime += realDelta;
    // A paused application is a phone's app in the background, where the player loop runs no game time:
    // frames still run (the window keeps answering, calls keep coming back), but the game clock stands
    // still, so a level's countdown, physics and game-time tweens wait for the return.
    _time.deltaTime = _paused ? 0.0 : std::min(realDelta, _time.maximumDeltaTime) * _time.timeScale;
    _time.time += _time.deltaTime;
}

void Application::RunFixedSteps() {
    // Fixed steps catch game time up in steps of fixedDeltaTime; the small tolerance keeps float
    // accumulation from dropping a step that is due.
    const double epsilon = 1e-9;
    while (_time.fixedTime + _time.fixedDeltaTime <= _time.time + epsilon && !IsShuttingDown()) {
        _time.fixedTime += _time.fixedDeltaTime;
        _time.fixedUnscaledTime = _time.unscaledTime;
        _time.inFixedTimeStep = true;
        _scene->RunFixedUpdatePhase();
        if (!IsShuttingDown()) {
            Console::RunLogged([this] { fixedStep.Invoke(_time.fixedDeltaTime); });
        }
        _time.inFixedTimeStep = false;
    }
}

void Application::Frame() {
    if (_inFrame) {
        throw InvalidOperationException("Frame() is not reentrant.");
    }
    if (_shutDown) {
        throw InvalidOperationException("The application has shut down.");
    }
    struct InFrame {
        bool& flag;
        explicit InFrame(bool& f) : flag(f) { flag = true; }
        ~InFrame() { flag = false; }
    } inFrame(_inFrame);
    AdvanceTime();
    // A shutdown from inside the frame ends it: the steps after it would run on a torn-down scene.
    const auto ended = [this] { return _shuttingDown.load(std::memory_order_relaxed); };
    _mainQueue->Drain();
    if (ended()) {
        return;
    }
    _scheduler.Tick(_time, _clock->Now());
    if (ended()) {
        return;
    }
    _scene->RunStartPhase();
    if (ended()) {
        return;
    }
    _scene->RunUpdatePhase();
    if (ended()) {
        return;
    }
    RunFixedSteps();
    if (ended()) {
        return;
    }
    _scene->RunLateUpdatePhase();
    if (ended()) {
        return;
    }
    Console::RunLogged([this] { animationStep.Invoke(); });
    if (ended()) {
        return;
    }
    _scene->ProcessDestroyQueue();
    if (ended()) {
        return;
    }
    _scene->ProcessPendingLoad();
    if (ended()) {
        return;
    }
    Console::RunLogged([this] { render.Invoke(); });
}

void Application::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (_manualClock) {
            _manualClock->Advance(_options.frameSeconds);
        }
        Frame();
    }
}

void Application::AdvanceSeconds(double seconds) {
    double remaining = seconds;
    const double epsilon = 1e-9;
    while (remaining > epsilon) {
        double step = std::min(remaining, _options.frameSeconds);
        if (_manualClock) {
            _manualClock->Advance(step);
        }
        Frame();
        remaining -= step;
    }
}

bool Application::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) {
            return true;
        }
        RunFrames(1);
    }
    return predicate();
}

void Application::AdvanceRealtime(double seconds) {
    if (_manualClock) {
        _manualClock->Advance(seconds);
    }
}

void Application::Run() {
    using clock = std::chrono::steady_clock;
    while (!_quitting && !_shuttingDown) {
        auto started = clock::now();
        if (_manualClock) {
            _manualClock->Advance(_options.frameSeconds);
        }
        Frame();
        if (_targetFrameRate > 0) {
            auto frame = std::chrono::duration<double>(1.0 / _targetFrameRate);
            std::this_thread::sleep_until(started + std::chrono::duration_cast<clock::duration>(frame));
        }
    }
}

void Application::GiveUp(std::function<void()> cancel) {
    if (!cancel) {
        return;
    }
    if (IsMainThread()) {
        Console::RunLogged(cancel);
        return;
    }
    // The queue refuses only once the application is going: a cancel path must not run on this thread,
    // so it is dropped.
    _mainQueue->Post(QueuedWork{{}, std::move(cancel), {}});
}

void Application::PostToMainThread(std::function<void()> run, std::function<void()> cancel) {
    // Work from other threads is queued even while the loop shuts down: the shutdown cancels it here, so
    // its cancel path never runs on the posting thread.
    if (IsMainThread() && IsShuttingDown()) {
        GiveUp(std::move(cancel));
        return;
    }
    if (!_mainQueue->Post(QueuedWork{std::move(run), cancel, {}}) && IsMainThread()) {
        GiveUp(std::move(cancel));
    }
}

void Application::PostToThreadPool(std::function<void()> run, std::function<void()> cancel,
                                   std::function<void()> abandon) {
    if (IsShuttingDown() || !_pool->Post(QueuedWork{std::move(run), cancel, std::move(abandon)})) {
        GiveUp(std::move(cancel));
    }
}

bool Application::WaitForMainThreadWork(double timeoutSeconds) const {
    return _mainQueue->WaitForWork(std::chrono::milliseconds(static_cast<long long>(timeoutSeconds * 1000)));
}

void Application::DrainForShutdown() {
    // Cancelling one wait can start another (a coroutine that catches and waits again is cancelled at once,
    // since the loop is shutting down), so repeat until nothing is left.
    for (;;) {
        auto queued = _mainQueue->TakeAll();
        size_t resumed = _scheduler.CancelAll();
        for (auto& work : queued) {
            if (work.cancel) {
                Console::RunLogged(work.cancel);
            }
        }
        if (queued.empty() && resumed == 0) {
            return;
        }
    }
}

void Application::Shutdown() {
    if (!IsMainThread()) {
        // Its cancel paths resume game code, which runs on the main thread only.
        throw InvalidOperationException("Shutdown must be called on the application's main thread.");
    }
    if (_shutdownRunning) {
        return; // called from a cancel path of the shutdown in progress, which goes on
    }
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(_shutdownRunning);
    if (_shutDown) {
        DrainForShutdown(); // give-ups other threads posted since
        return;
    }
    _shuttingDown.store(true, std::memory_order_release);
    // Jobs already running finish, within the limit; what they hand to the main thread is queued and
    // cancelled below. A job still running after it is given up here, on the main thread.
    auto stopped = _pool->Stop(std::chrono::duration<double>(std::max(0.0, _options.shutdownWaitSeconds)));
    for (auto& work : stopped.neverStarted) {
        if (work.cancel) {
            Console::RunLogged(work.cancel);
        }
    }
    for (auto& abandon : stopped.abandoned) {
        Console::RunLogged(abandon);
    }
    if (stopped.abandonedWorkers > 0) {
        Console::LogWarning(
            fmt::format("{0} thread-pool job(s) still running at shutdown were left to finish "
                        "on their own; what they hand back is dropped.",
                        stopped.abandonedWorkers));
    }
    DrainForShutdown();
    _scene->DestroyAll();
    DrainForShutdown();
    _shutDown = true;
}

std::string Application::installModeName() const {
    switch (_options.installMode) {
    case ApplicationInstallMode::Store:
        return "Store";
    case ApplicationInstallMode::DeveloperBuild:
        return "DeveloperBuild";
    case ApplicationInstallMode::Adhoc:
        return "Adhoc";
    case ApplicationInstallMode::Enterprise:
        return "Enterprise";
    case ApplicationInstallMode::Editor:
        return "Editor";
    case ApplicationInstallMode::Unknown:
        break;
    }
    return "Unknown";
}

void Application::SetFocus(bool hasFocus) {
    if (_focused == hasFocus) {
        return;
    }
    _focused = hasFocus;
    _scene->BroadcastApplicationFocus(hasFocus);
    focusChanged.Invoke(hasFocus);
}

void Application::SetPause(bool paused) {
    if (_paused == paused) {
        return;
    }
    _paused = paused;
    _scene->BroadcastApplicationPause(paused);
    pauseChanged.Invoke(paused);
}

bool Application::IsMainThread() const noexcept {
    return std::this_thread::get_id() == _mainThreadId;
}

void Application::Quit() {
    if (_quitting) {
        return;
    }
    _quitting = true;
    _scene->BroadcastApplicationQuit();
    quitting.Invoke();
}

} // namespace Platform
