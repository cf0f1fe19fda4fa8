#pragma once

#include "Platform/Loop/FrameClock.h"
#include "Platform/Loop/FrameScheduler.h"
#include "Platform/Loop/MainThreadQueue.h"
#include "Platform/Loop/QueuedWork.h"
#include "Platform/Loop/ThreadPool.h"
#include "Platform/Loop/Time.h"
#include "Platform/Runtime/Event.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace Platform {

class Scene;

enum class RuntimePlatform { Android, IPhonePlayer, OSXPlayer, LinuxPlayer };

// How the application was installed, as the platform reports it.
enum class ApplicationInstallMode { Unknown, Store, DeveloperBuild, Adhoc, Enterprise, Editor };

struct ApplicationOptions {
    bool realClock = false;           // the desktop runner; tests and the headless runner use a manual clock
    double frameSeconds = 1.0 / 60.0; // what one manual frame advances
    int threadPoolThreads = 2;
    // How long a shutdown waits for thread-pool jobs still running before it gives them up.
    double shutdownWaitSeconds = 2.0;
    ApplicationInstallMode installMode = ApplicationInstallMode::DeveloperBuild;
    // The game is built for Android; tests may run it as another player.
    RuntimePlatform platform = RuntimePlatform::Android;
    std::string installerName; // the package that installed the app; empty for a local build
    std::string version = "1.0.0";
};

// Owns the frame loop: time, the main-thread queue, the frame waits, the thread pool and the active scene.
// One frame: advance the clock; run the main-thread queue; resume due frame waits and timers; Start then
// Update of components; fixed steps (physics inside); LateUpdate; tweens and animators; the destroy queue
// and a requested scene load; render.
class Application {
public:
    explicit Application(ApplicationOptions options = {});
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    // The running loop; throws InvalidOperationException when there is none.
    static Application& Current();
    static Application* TryCurrent() noexcept;

    // --- driving the loop
    void Frame();
    // Manual clock: each frame advances the clock by the frame length first.
    void RunFrames(int frames);
    // Manual clock: runs frames until the given seconds have passed (the last frame may be shorter).
    void AdvanceSeconds(double seconds);
    // Manual clock: runs frames until the predicate holds (checked before each frame); false after maxFrames.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames = 10000);
    // Manual clock: real time passes without a frame (the application in the background).
    void AdvanceRealtime(double seconds);
    // Real clock: runs frames at the target frame rate until Quit.
    void Run();
    // Cancels every pending wait, hop and queued job so no coroutine is left suspended, then tears down the
    // scene. It waits for the jobs running on the pool, at most `shutdownWaitSeconds`; what they hand to the
    // main thread is cancelled here, on the main thread, one after the other. A job still running then is
    // given up (its waiter cancelled here) and left to finish alone; what it hands back later is dropped.
    // Work other threads post later waits in the main queue and is cancelled by the next call (the
    // destructor makes one). Called from inside a wait, a queued job or a cancel path, it still ends every
    // other wait as cancelled, and a frame in progress ends with it. Main thread only: elsewhere it throws
    // InvalidOperationException and changes nothing. Runs from the destructor if not called before.
    void Shutdown();
    // Safe to read from any thread.
    bool IsShuttingDown() const noexcept { return _shuttingDown.load(std::memory_order_acquire); }

    // --- threads
    // Out of line on purpose: clang 14 may fold two thread-id reads across a coroutine's suspension when it
    // sees them, answering for the thread the coroutine started on.
    bool IsMainThread() const noexcept;
    std::thread::id MainThreadId() const noexcept { return _mainThreadId; }
    // Runs `run` on the main thread at the next drain; `cancel` runs instead, also on the main thread, when
    // the loop shuts down first (posted from the main thread while it shuts down: at once).
    void PostToMainThread(std::function<void()> run, std::function<void()> cancel = {});
    // Runs `run` on a worker; once the loop shuts down `cancel` runs instead, on the main thread. With
    // `abandon`, a shutdown may give the job up while it runs (see QueuedWork).
    void PostToThreadPool(std::function<void()> run, std::function<void()> cancel = {},
                          std::function<void()> abandon = {});
    // The main queue for work that may outlive this application (see MainThreadPost).
    MainThreadPost MainThreadPoster() const { return MainThreadPost(_mainQueue); }
    FrameScheduler& Scheduler() noexcept { return _scheduler; }
    // Blocks (in real time) until work reaches the main-thread queue; for idle runners and tests that wait
    // for a worker. True when work is queued.
    bool WaitForMainThreadWork(double timeoutSeconds) const;

    // --- time
    TimeState& TimeValues() noexcept { return _time; }
    const TimeState& TimeValues() const noexcept { return _time; }
    double RealtimeSinceStartup() const { return _clock->Now(); }
    ManualClock* GetManualClock() noexcept { return _manualClock; }
    double FrameSeconds() const noexcept { return _options.frameSeconds; }

    // --- scene
    Scene& ActiveScene() noexcept { return *_scene; }

    // --- life-cycle notifications (raised by the runner and by tests)
    void SetFocus(bool hasFocus);
    void SetPause(bool paused);
    void Quit();
    bool isFocused() const noexcept { return _focused; }
    bool isPaused() const noexcept { return _paused; }
    bool isQuitting() const noexcept { return _quitting; }
    Event<bool> focusChanged;
    Event<bool> pauseChanged;
    Event<> quitting;

    // --- hooks of the frame for the physics, tween, animation and render layers
    Event<double> fixedStep; // after the components' FixedUpdate, with the fixed delta
    Event<> animationStep;   // after LateUpdate
    Event<> render;          // last

    // --- engine settings
    bool runInBackground() const noexcept { return _runInBackground; }
    void SetRunInBackground(bool value) noexcept { _runInBackground = value; }
    int targetFrameRate() const noexcept { return _targetFrameRate; }
    void SetTargetFrameRate(int value) noexcept { _targetFrameRate = value; }
    int sleepTimeout() const noexcept { return _sleepTimeout; }
    void SetSleepTimeout(int value) noexcept { _sleepTimeout = value; }
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    RuntimePlatform platform() const noexcept { return _options.platform; }
    // Running inside the engine's editor, as the install mode reports it.
    bool isEditor() const noexcept { return _options.installMode == ApplicationInstallMode::Editor; }
    ApplicationInstallMode installMode() const noexcept { return _options.installMode; }
    std::string installModeName() const;
    const std::string& installerName() const noexcept { return _options.installerName; }
    // The application's version text.
    const std::string& version() const noexcept { return _options.version; }

private:
    void AdvanceTime();
    void RunFixedSteps();
    void DrainForShutdown();
    // Runs a cancel path on the main thread: at once when already there, else through the main queue.
    void GiveUp(std::function<void()> cancel);

    ApplicationOptions _options;
    std::unique_ptr<FrameClock> _clock;
    ManualClock* _manualClock = nullptr;
    std::thread::id _mainThreadId;
    TimeState _time;
    double _lastFrameRealtime = 0;
    std::shared_ptr<MainThreadQueue> _mainQueue = std::make_shared<MainThreadQueue>();
    FrameScheduler _scheduler;
    std::unique_ptr<ThreadPool> _pool;
    std::unique_ptr<Scene> _scene;
    bool _inFrame = false;
    std::atomic<bool> _shuttingDown{false}; // read by the pool's jobs and other threads
    bool _shutdownRunning = false;
    bool _shutDown = false;
    bool _focused = true;
    bool _paused = false;
    bool _quitting = false;
    bool _runInBackground = false;
    int _targetFrameRate = -1;
    int _sleepTimeout = SystemSetting;
};

} // namespace Platform
