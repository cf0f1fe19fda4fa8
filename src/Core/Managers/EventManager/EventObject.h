#pragma once

#include "Core/Managers/EventManager/EventDTO.h"
#include "Core/Managers/EventManager/ListenerEventDTO.h"
#include "Platform/Runtime/Object.h"

#include <vector>

namespace VIDazedize::Managers {

// Base of plain objects that use the bus: they declare their listeners and request handlers as records in
// RegisterEvents and attach and detach them as a group.
class EventObject : public Platform::Object {
public:
    EventObject() = default;
    ~EventObject() override = default;

    // RegisterEvents, then the listeners, then the request handlers.
    void InitializeEvents();
    void RegisterEventDTOs(std::vector<ListenerEventDTO> eventHandlers,
                           std::vector<EventDTO> requestHandlers);

    virtual void RegisterEvents() {}
    virtual void AssignEventListeners();
    virtual void RemoveEventListeners();
    virtual void AssignEventRequests();
    virtual void RemoveEventRequests();

    bool AreEventListenersAssigned() const noexcept { return _areEventListenersAssigned; }
    bool AreEventRequestsAssigned() const noexcept { return _areEventRequestsAssigned; }
    bool EventsEnabled() const noexcept { return _eventsEnabled; }
    void SetEventsEnabled(bool enabled) noexcept { _eventsEnabled = enabled; }

protected:
    std::vector<ListenerEventDTO> _eventHandlers;
    std::vector<EventDTO> _requestHandlers;
    bool _eventsEnabled = true;
    bool _areEventListenersAssigned = false;
    bool _areEventRequestsAssigned = false;
};

} // namespace VIDazedize::Managers
