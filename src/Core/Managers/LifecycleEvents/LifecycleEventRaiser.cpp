/*
 * Relays the application's pause, focus and quit events and the per-frame update to its own
 * subscribers, and drains a queue of actions on the main thread. Along the way it adds up the time
 * spent in the foreground, using _lastUpdateTime as the start of the running interval. The
 * application state is kept in atomics and is changed before subscribers are called, so a handler
 * already sees the new value. CustomAwake and CustomDestroy bracket the subscription.
 */
#include "Core/Managers/LifecycleEvents/LifecycleEventRaiser.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LifecycleEvents/MainThreadActions.h"
#include "Core/Settings/CRMSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/GeneralUtils.h"
#include "Platform/Loop/Application.h"
#include "Platform/Loop/Time.h"
#include "Platform/Runtime/Exceptions.h"

#include <fmt/format.h>

namespace VIDazedize::Managers::LifecycleEvents {

using Events::CoreAnalyticEvents;
using Events::CoreEvents;

namespace {

// fmt would print a bool as "true" or "false"; this gives the log messages the capitalised form.
const char* BoolText(bool value) {
    return value ? "True" : "False";
}

double Now() {
    return Platform::Time::realtimeSinceStartupAsDouble();
}

} // namespace

LifecycleEventRaiser::LifecycleEventRaiser() {
    // One no-op subscriber each, so the safe dispatch never meets an empty event.
    FrameUpdate += [] {};
    ApplicationPause += [](bool) {};
    ApplicationFocus += [](bool) {};
    ApplicationQuit += [] {};
}

void LifecycleEventRaiser::StaticInitializeBeforeSceneLoad() {
    auto instance = Instance();
    instance->_lastUpdateTime = Now();
}

// Resets the three atomics only. The tracking flag, the interval's start and the application
// subscription keep their values.
void LifecycleEventRaiser::ResetForTests() noexcept {
    _isApplicationRunning.store(true, std::memory_order_release);
    _hasApplicationQuit.store(false, std::memory_order_release);
    _realtimeSinceStartupFocusedTime.store(0, std::memory_order_release);
}

void LifecycleEventRaiser::CustomAwake() {
    _lastUpdateTime = Now();
    SubscribeToApplication();
}

void LifecycleEventRaiser::CustomDestroy() {
    // The handlers are bound to this object's raw address, so they must be removed before it goes
    // away.
    UnsubscribeFromApplication();
    // Whatever is still queued never runs; its captures go now, on the main thread.
    _runOnceOnMainThreadActions.Clear();
}

void LifecycleEventRaiser::SubscribeToApplication() {
    auto* app = Platform::Application::TryCurrent();
    // The flag makes a second call harmless; without it each event would be handled twice. With no
    // application present the flag stays false, so a later call can still subscribe.
    if (!app || _subscribedToApplication) {
        return;
    }
    app->pauseChanged +=
        Platform::Event<bool>::Handler::Bind(this, &LifecycleEventRaiser::OnApplicationPauseChanged);
    app->focusChanged +=
        Platform::Event<bool>::Handler::Bind(this, &LifecycleEventRaiser::OnApplicationFocusChanged);
    app->quitting += Platform::Event<>::Handler::Bind(this, &LifecycleEventRaiser::OnApplicationQuitting);
    _subscribedToApplication = true;
}

void LifecycleEventRaiser::UnsubscribeFromApplication() {
    auto* app = Platform::Application::TryCurrent();
    if (!app || !_subscribedToApplication) {
        return;
    }
    // Removal works by binding the same object and method again, so these three pairs must match
    // the ones in SubscribeToApplication.
    app->pauseChanged -=
        Platform::Event<bool>::Handler::Bind(this, &LifecycleEventRaiser::OnApplicationPauseChanged);
    app->focusChanged -=
        Platform::Event<bool>::Handler::Bind(this, &LifecycleEventRaiser::OnApplicationFocusChanged);
    app->quitting -= Platform::Event<>::Handler::Bind(this, &LifecycleEventRaiser::OnApplicationQuitting);
    _subscribedToApplication = false;
}

void LifecycleEventRaiser::Update() {
    SingletonComponent::Update();
    const double now = Now();
    if (_isTrackingTime) {
        // A separate load and store, not one atomic addition, so this relies on a single writing
        // thread. With a total of 4.0, a last update at 10.0 and now at 10.5, the new total is
        // 4.5.
        _realtimeSinceStartupFocusedTime.store(
            _realtimeSinceStartupFocusedTime.load(std::memory_order_relaxed) + (now - _lastUpdateTime),
            std::memory_order_release);
    }
    // Moved on even while time is not tracked, so an untracked stretch is not added later.
    _lastUpdateTime = now;
    // Subscribers run before the queue is drained, so an action they enqueue is already waiting
    // when the drain starts.
    Utils::GeneralUtils::InvokeSafely(FrameUpdate);
    RunOnceOnMainThreadActions();
}

void LifecycleEventRaiser::RunOnceOnMainThreadEnqueue(Action action) {
    _runOnceOnMainThreadActions.Enqueue(std::move(action));
}

void LifecycleEventRaiser::RunOnceOnMainThreadActions() {
    RunMainThreadActions(_runOnceOnMainThreadActions, this);
}

void LifecycleEventRaiser::OnApplicationPauseChanged(bool paused) {
    EventManager::Instance().Trigger(CoreEvents::Crash::Trigger_SendLogMessage,
                                     fmt::format("OnApplicationPause {0}", BoolText(paused)));
    _isApplicationRunning.store(!paused, std::memory_order_release);
    _isTrackingTime = !paused;
    // Restarts the interval. After a pause at 100 and a resume at 160, an update at 160.02 adds
    // 0.02 and not the minute away.
    _lastUpdateTime = Now();
    Utils::GeneralUtils::InvokeSafely(ApplicationPause, paused);
}

void LifecycleEventRaiser::OnApplicationFocusChanged(bool hasFocus) {
    EventManager::Instance().Trigger(CoreEvents::Crash::Trigger_SendLogMessage,
                                     fmt::format("OnApplicationFocus {0}", BoolText(hasFocus)));
    // Writes the same two flags as the pause handler, so whichever event came last decides both
    // the running state and the time tracking.
    _isApplicationRunning.store(hasFocus, std::memory_order_release);
    _isTrackingTime = hasFocus;
    _lastUpdateTime = Now();
    Utils::GeneralUtils::InvokeSafely(ApplicationFocus, hasFocus);
}

void LifecycleEventRaiser::OnApplicationQuitting() {
    EventManager::Instance().Trigger(CoreEvents::Crash::Trigger_SendLogMessage,
                                     std::string("OnApplicationQuit"));
    // Stored before the subscribers run, so a quit handler that asks whether the application has
    // quit gets true.
    _hasApplicationQuit.store(true, std::memory_order_release);
    Utils::GeneralUtils::InvokeSafely(ApplicationQuit);
}

void LifecycleEventRaiser::NoticeAdClosePressed(const std::string& /*message*/) {
    auto& bus = EventManager::Instance();
    bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                std::string(CoreAnalyticEvents::Advertisements::NativeAdCloseBtnPressed));
    auto crmSettings = bus.Request<std::shared_ptr<Settings::CRMSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetCRMSettings);
    // The analytics event above is sent in either case; without CRM settings there is no content
    // id, and so no popup is requested.
    if (crmSettings) {
        bus.Trigger(CoreEvents::CRM::Trigger_ShowCRMGenericPopup, crmSettings->RemoveAdCRMContentID);
    }
}

} // namespace VIDazedize::Managers::LifecycleEvents
