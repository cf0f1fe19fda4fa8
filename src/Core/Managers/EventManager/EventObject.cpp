/*
 * Keeps two groups of records and attaches or detaches each on the process-wide bus as a whole.
 * The records come from RegisterEvents or RegisterEventDTOs and must be in place before an Assign
 * call, since only those present then are attached.
 */
#include "Core/Managers/EventManager/EventObject.h"

#include "Core/Managers/EventManager/EventManager.h"

namespace VIDazedize::Managers {

void EventObject::InitializeEvents() {
    RegisterEvents();
    AssignEventListeners();
    // Setting a handler can run it at once for queued requests; the listeners are attached by
    // then.
    AssignEventRequests();
}

void EventObject::RegisterEventDTOs(std::vector<ListenerEventDTO> eventHandlers,
                                    std::vector<EventDTO> requestHandlers) {
    // Removal walks the current records, so attached ones are to be detached before they are
    // replaced here.
    _eventHandlers = std::move(eventHandlers);
    _requestHandlers = std::move(requestHandlers);
}

void EventObject::AssignEventListeners() {
    // Assigning twice must never register a listener twice.
    if (_areEventListenersAssigned) {
        RemoveEventListeners();
    }
    // With events disabled, the removal above still takes effect.
    if (!_eventsEnabled) {
        return;
    }
    auto& bus = EventManager::Instance();
    for (const auto& record : _eventHandlers) {
        bus.AddEventListener(record);
    }
    _areEventListenersAssigned = true;
}

void EventObject::RemoveEventListeners() {
    auto& bus = EventManager::Instance();
    for (const auto& record : _eventHandlers) {
        bus.RemoveEventListener(record);
    }
    _areEventListenersAssigned = false;
}

void EventObject::AssignEventRequests() {
    if (!_eventsEnabled || _areEventRequestsAssigned) {
        return;
    }
    auto& bus = EventManager::Instance();
    for (const auto& record : _requestHandlers) {
        bus.SetRequestListener(record);
    }
    _areEventRequestsAssigned = true;
}

void EventObject::RemoveEventRequests() {
    auto& bus = EventManager::Instance();
    for (const auto& record : _requestHandlers) {
        bus.ClearRequestListener(record);
    }
    _areEventRequestsAssigned = false;
}

} // namespace VIDazedize::Managers
