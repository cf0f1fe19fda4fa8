#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/ConcurrentQueue.h"
#include "Platform/Runtime/Value.h"

#include <functional>
#include <thread>

namespace VIDazedize::Managers::LifecycleEvents {

// Publishes the application's life cycle on the bus for as long as the core engine runs: pause, focus,
// resume and quit triggers, the HTTP layer told about focus changes, and three requests: run an action
// once on the main thread, is the application in focus, is a thread the main thread. It listens to the
// process-wide LifecycleEventRaiser (created when absent) from its start until it is disposed; a restart
// makes a new manager with a new, empty queue.
//
// The run-once and main-thread-check handlers may be reached from any thread; everything else runs on the
// main thread.
class LifecycleEventsManager : public BaseManager {
public:
    using Action = std::function<void()>;

    // The main thread's managed id (Platform::ManagedThreadId).
    explicit LifecycleEventsManager(int mainThreadId);
    explicit LifecycleEventsManager(std::thread::id mainThread);

    int ErrorCode() const override { return ManagerErrorCodes::LifecycleEventsManager; }
    // Also leaves the raiser's events; actions still queued are dropped, never run.
    bool Dispose() override;

protected:
    void RegisterEvents() override;
    void Initialize() override;

private:
    void OnFrameUpdate();
    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool hasFocus);
    void OnApplicationQuit();
    void OnApplicationResume();
    void SubscribeToRaiser(bool subscribe);

    // "...Request_RunOnceOnMainThread": int 1 when queued, 0 without an argument array.
    Platform::Value RunOnceOnMainThread(const Platform::ArgsPtr& args);
    // "...Request_IsAppInFocus"
    Platform::Value IsAppInFocus(const Platform::ArgsPtr& args);
    // "...Request_MainThreadCheck": whether the int thread id is the main thread's.
    Platform::Value MainThreadCheck(const Platform::ArgsPtr& args);

    Platform::ConcurrentQueue<Action> _runOnceOnMainThreadActions;
    bool _isAppInFocus = true;
    bool _wasPaused = false;
    const int _mainThreadId;
};

} // namespace VIDazedize::Managers::LifecycleEvents
