#pragma once

#include "Core/TalvirUtils/PersistentSingletonComponent.h"
#include "Platform/Runtime/ConcurrentQueue.h"
#include "Platform/Runtime/Event.h"

#include <atomic>
#include <functional>
#include <string>

namespace VIDazedize::Managers::LifecycleEvents {

// The application's life-cycle callbacks as plain events, for the whole process: it exists from
// application load to exit, across scene reloads and game restarts (a persistent scene singleton). It
// follows the loop's focus, pause and quit notifications, keeps a clock of the real time spent running in
// focus, and runs a queue of actions once on the main thread each frame.
//
// Main thread only, except RunOnceOnMainThreadEnqueue (any thread, on an instance obtained on the main
// thread) and the three static values (readable from any thread).
class LifecycleEventRaiser : public Utils::PersistentSingletonComponent<LifecycleEventRaiser> {
public:
    using Action = std::function<void()>;

    LifecycleEventRaiser();

    // False while the application is paused or out of focus (whichever notification came last decides).
    static bool IsApplicationRunning() noexcept {
        return _isApplicationRunning.load(std::memory_order_acquire);
    }
    static bool HasApplicationQuit() noexcept { return _hasApplicationQuit.load(std::memory_order_acquire); }
    // Seconds of real time spent running in focus and not paused, advanced once per frame.
    static float RealtimeSinceStartupFocusedTime() noexcept {
        return static_cast<float>(_realtimeSinceStartupFocusedTime.load(std::memory_order_acquire));
    }

    // The platform's load hook, before the first scene loads: creates the instance and starts its clock.
    static void StaticInitializeBeforeSceneLoad();

    // Subscribe and unsubscribe with += and -=. Each carries one no-op subscriber, and each subscriber's
    // error is logged without stopping the others. Raised on the main thread.
    Platform::Event<> FrameUpdate;
    Platform::Event<bool> ApplicationPause; // paused
    Platform::Event<bool> ApplicationFocus; // hasFocus
    Platform::Event<> ApplicationQuit;

    // Runs the action once on the main thread at the next frame's drain (an action added by a running
    // action runs in the same drain). Any thread. An absent action is skipped.
    void RunOnceOnMainThreadEnqueue(Action action);

    // Called by name from the native side when the player presses the close button of a native ad; the
    // message is not used.
    void NoticeAdClosePressed(const std::string& message);

    // Tests start from the process's initial values; the application itself never resets them.
    static void ResetForTests() noexcept;

protected:
    void CustomAwake() override;
    void Update() override;
    void CustomDestroy() override;

private:
    void OnApplicationPauseChanged(bool paused);
    void OnApplicationFocusChanged(bool hasFocus);
    void OnApplicationQuitting();
    void RunOnceOnMainThreadActions();
    void SubscribeToApplication();
    void UnsubscribeFromApplication();

    static inline std::atomic<bool> _isApplicationRunning{true};
    static inline std::atomic<bool> _hasApplicationQuit{false};
    static inline std::atomic<double> _realtimeSinceStartupFocusedTime{0};

    double _lastUpdateTime = 0;
    bool _isTrackingTime = true;
    Platform::ConcurrentQueue<Action> _runOnceOnMainThreadActions;
    bool _subscribedToApplication = false;
};

} // namespace VIDazedize::Managers::LifecycleEvents
