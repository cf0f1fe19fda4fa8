/*
 * Ties a scene component's life to the bus: Awake has the subclass fill the records, passes them
 * to the EventObject and attaches them, and the later hooks attach or detach through that object.
 */
#include "Core/Managers/EventManager/EventComponent.h"

namespace VIDazedize::Managers {

void EventComponent::InitializeEvents() {
    RegisterEventDTOs();
    // Copies are passed, so a record added to these vectors afterwards is not attached.
    _eventObject->RegisterEventDTOs(_eventHandlers, _requestHandlers);
    AssignEventListeners();
    AssignEventRequests();
    _eventInitialised = true;
}

void EventComponent::AssignEventListeners() {
    _eventObject->AssignEventListeners();
}

void EventComponent::RemoveEventListeners() {
    _eventObject->RemoveEventListeners();
}

void EventComponent::AssignEventRequests() {
    _eventObject->AssignEventRequests();
}

void EventComponent::RemoveEventRequests() {
    _eventObject->RemoveEventRequests();
}

void EventComponent::Awake() {
    InitializeEvents();
}

void EventComponent::OnEnable() {
    // An enable that comes before InitializeEvents attaches nothing.
    if (_eventInitialised) {
        AssignEventListeners();
    }
}

void EventComponent::OnDisable() {
    if (_autoRemoveEventListenersOnDisable) {
        RemoveEventListeners();
    }
}

void EventComponent::OnDestroy() {
    RemoveEventListeners();
    RemoveEventRequests();
}

} // namespace VIDazedize::Managers
