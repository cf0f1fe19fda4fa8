/*
 * Turns the process-wide raiser's notifications into bus triggers and answers three bus requests.
 * From Initialize on, the raiser calls the handlers here, which update the focus and pause flags,
 * pass focus changes to the networking layer and trigger the matching events. The run-once request
 * only fills a queue; the frame handler empties it, so other threads can hand work over without
 * running it themselves.
 */
#include "Core/Managers/LifecycleEvents/LifecycleEventsManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LifecycleEvents/LifecycleEventRaiser.h"
#include "Core/Managers/LifecycleEvents/MainThreadActions.h"
#include "Core/Networking/Networking.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Console/Console.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/ManagedThreadId.h"

#include <fmt/format.h>

namespace VIDazedize::Managers::LifecycleEvents {

using Events::CoreEvents;

LifecycleEventsManager::LifecycleEventsManager(int mainThreadId) : _mainThreadId(mainThreadId) {}

// Converts to the managed id up front, because MainThreadCheck compares plain ints.
LifecycleEventsManager::LifecycleEventsManager(std::thread::id mainThread)
    : LifecycleEventsManager(Platform::ManagedThreadId::Of(mainThread)) {}

void LifecycleEventsManager::RegisterEvents() {
    RegisterEventDTOs({},
                      {EventDTO(std::string(CoreEvents::LifecycleEvents::Request_RunOnceOnMainThread.Text()),
                                RequestHandler::Bind(this, &LifecycleEventsManager::RunOnceOnMainThread)),
                       EventDTO(std::string(CoreEvents::LifecycleEvents::Request_IsAppInFocus.Text()),
                                RequestHandler::Bind(this, &LifecycleEventsManager::IsAppInFocus)),
                       EventDTO(std::string(CoreEvents::LifecycleEvents::Request_MainThreadCheck.Text()),
                                RequestHandler::Bind(this, &LifecycleEventsManager::MainThreadCheck))});
}

void LifecycleEventsManager::Initialize() {
    SubscribeToRaiser(true);
    OnInitializeComplete();
}

bool LifecycleEventsManager::Dispose() {
    const bool result = BaseManager::Dispose();
    // SubscribeToRaiser goes through Instance(), which creates an absent raiser, so without the
    // HasInstance check a late dispose would bring one back just to leave it.
    if (result && LifecycleEventRaiser::HasInstance()) {
        SubscribeToRaiser(false);
    }
    _runOnceOnMainThreadActions.Clear();
    return result;
}

void LifecycleEventsManager::SubscribeToRaiser(bool subscribe) {
    auto raiser = LifecycleEventRaiser::Instance();
    // Unsubscribing binds new handlers instead of keeping the first ones, so removal relies on
    // handlers being equal when object and method are the same. Both branches must list the same
    // four pairs.
    auto onFrame = Platform::Event<>::Handler::Bind(this, &LifecycleEventsManager::OnFrameUpdate);
    auto onPause = Platform::Event<bool>::Handler::Bind(this, &LifecycleEventsManager::OnApplicationPause);
    auto onFocus = Platform::Event<bool>::Handler::Bind(this, &LifecycleEventsManager::OnApplicationFocus);
    auto onQuit = Platform::Event<>::Handler::Bind(this, &LifecycleEventsManager::OnApplicationQuit);
    if (subscribe) {
        raiser->FrameUpdate += onFrame;
        raiser->ApplicationPause += onPause;
        raiser->ApplicationFocus += onFocus;
        raiser->ApplicationQuit += onQuit;
    } else {
        raiser->FrameUpdate -= onFrame;
        raiser->ApplicationPause -= onPause;
        raiser->ApplicationFocus -= onFocus;
        raiser->ApplicationQuit -= onQuit;
    }
}

void LifecycleEventsManager::OnFrameUpdate() {
    RunMainThreadActions(_runOnceOnMainThreadActions, this);
}

void LifecycleEventsManager::OnApplicationPause(bool paused) {
    EventManager::Instance().Trigger(CoreEvents::LifecycleEvents::Trigger_OnApplicationPause, paused);
    // Remembered for OnApplicationFocus: if focus returns while this is still true, the resume is
    // raised there. After pause(true), pause(false), focus(true), the resume comes from the second
    // call and the third finds the flag already cleared.
    _wasPaused = paused;
    if (!paused) {
        OnApplicationResume();
    }
}

void LifecycleEventsManager::OnApplicationResume() {
    _wasPaused = false;
    EventManager::Instance().Trigger(CoreEvents::LifecycleEvents::Trigger_OnApplicationResumeFocus);
}

void LifecycleEventsManager::OnApplicationFocus(bool hasFocus) {
    // Set before any trigger, so a subscriber that asks for the focus state from its handler gets
    // the new value.
    _isAppInFocus = hasFocus;
    auto& bus = EventManager::Instance();
    if (hasFocus) {
        // Held requests go out before anyone hears of the focus.
        Network::Networking::Instance().OnFocusChanged(true);
        bus.Trigger(CoreEvents::LifecycleEvents::Trigger_OnApplicationFocus, true);
        if (_wasPaused) {
            Platform::Console::Log("Application regained focus after pause.");
            OnApplicationResume();
        }
    } else {
        // The reverse of the order on gaining focus: subscribers hear of the loss first, while the
        // networking layer has not yet been told.
        bus.Trigger(CoreEvents::LifecycleEvents::Trigger_OnApplicationFocus, false);
        Network::Networking::Instance().OnFocusChanged(false);
    }
}

void LifecycleEventsManager::OnApplicationQuit() {
    EventManager::Instance().Trigger(CoreEvents::LifecycleEvents::Trigger_OnApplicationQuit);
}

Platform::Value LifecycleEventsManager::RunOnceOnMainThread(const Platform::ArgsPtr& args) {
    if (!args) {
        return Platform::Value(0);
    }
    // An absent action is queued all the same; the drain skips it.
    _runOnceOnMainThreadActions.Enqueue(Utils::Extensions::GetNextArgAndDispose<Action>(args));
    // 1 means queued, not run: the action waits for a later frame's drain, even when the caller is
    // already on the main thread.
    return Platform::Value(1);
}

Platform::Value LifecycleEventsManager::IsAppInFocus(const Platform::ArgsPtr& /*args*/) {
    // True until the first focus notification; a pause alone does not change it.
    return Platform::Value(_isAppInFocus);
}

Platform::Value LifecycleEventsManager::MainThreadCheck(const Platform::ArgsPtr& args) {
    return Platform::Value(Utils::Extensions::GetNextArgAndDispose<int>(args) == _mainThreadId);
}

} // namespace VIDazedize::Managers::LifecycleEvents
