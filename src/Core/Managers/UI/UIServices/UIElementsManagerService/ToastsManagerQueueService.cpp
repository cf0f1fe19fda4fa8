/*
 * Holds toasts back until neither a focused toast nor a popup competes with them. The inherited
 * gate asks CanPush about a push and queues what it refuses; the popup event later reaches
 * PopupClosed, which asks again and releases at most one toast. The constructor leaves the bus
 * pointer null, so SetEventManager must run before that event can be heard.
 */
#include "Core/Managers/UI/UIServices/UIElementsManagerService/ToastsManagerQueueService.h"

#include "Core/Events/CoreEvents.h"
#include "Core/TalvirUtils/Extensions.h"

namespace VIDazedize::UI::Managers {

using Events::CoreEvents;

ToastsManagerQueueService::~ToastsManagerQueueService() {
    if (_listening && _eventManager) {
        _eventManager->RemoveEventListener(CoreEvents::UI::Trigger_OnPopupLostFocus, PopupClosedListener());
    }
}

VIDazedize::Managers::EventListener ToastsManagerQueueService::PopupClosedListener() {
    return VIDazedize::Managers::EventListener::Bind(this, &ToastsManagerQueueService::PopupClosed);
}

void ToastsManagerQueueService::SetEventManager(VIDazedize::Managers::EventManager& eventManager) {
    _eventManager = &eventManager;
    AssignEventListeners();
}

void ToastsManagerQueueService::AssignEventListeners() {
    if (!_eventManager || _listening) {
        return;
    }
    _eventManager->AddEventListener(CoreEvents::UI::Trigger_OnPopupLostFocus, PopupClosedListener());
    _listening = true;
}

bool ToastsManagerQueueService::CanPush(const std::shared_ptr<Toasts::ToastBaseDTO>& dto) {
    (void)dto;
    // Until SetEventManager has run, the process-wide bus answers instead.
    auto& bus = _eventManager ? *_eventManager : VIDazedize::Managers::EventManager::Instance();
    const bool popupsUp = bus.Request<bool>(CoreEvents::UI::Request_IsPopupShowingOrInQueue);
    return !FocusedUIElement() && !popupsUp;
}

void ToastsManagerQueueService::PopupClosed(const Platform::ArgsPtr& args) {
    if (args) {
        VIDazedize::Utils::Extensions::Dispose(args);
    }
    // The popups manager has picked its next popup by now: one that follows keeps the toasts waiting.
    if (CanPush(nullptr)) {
        // No element is losing focus here, so no context is matched: the oldest toast that may
        // still be shown goes out, without the one-frame wait.
        ShowNextElementInQueue(nullptr);
    }
}

void ToastsManagerQueueService::Dispose() {
    if (_listening && _eventManager) {
        _eventManager->RemoveEventListener(CoreEvents::UI::Trigger_OnPopupLostFocus, PopupClosedListener());
    }
    // Cleared so the destructor does not remove the listener a second time.
    _listening = false;
    Base::Dispose();
}

} // namespace VIDazedize::UI::Managers
