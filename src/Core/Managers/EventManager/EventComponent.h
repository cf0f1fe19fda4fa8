#pragma once

#include "Core/Managers/EventManager/EventDTO.h"
#include "Core/Managers/EventManager/EventObject.h"
#include "Core/Managers/EventManager/ListenerEventDTO.h"
#include "Platform/Scene/Component.h"

#include <memory>
#include <vector>

namespace VIDazedize::Managers {

// Base of scene components that use the bus. Listeners and handlers are attached when the component comes
// into existence; listeners are removed while it is disabled (unless _autoRemoveEventListenersOnDisable is
// off) and attached again when it is enabled; handlers stay while it is disabled; both go on destruction.
// Subclasses that override a hook call the base's.
class EventComponent : public Platform::Component {
public:
    void InitializeEvents();

    virtual void AssignEventListeners();
    virtual void RemoveEventListeners();
    virtual void AssignEventRequests();
    virtual void RemoveEventRequests();

protected:
    EventComponent() = default;

    void Awake() override;
    void Start() override {}
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Subclasses fill _eventHandlers and _requestHandlers here.
    virtual void RegisterEventDTOs() {}

    std::shared_ptr<EventObject> _eventObject = std::make_shared<EventObject>();
    std::vector<ListenerEventDTO> _eventHandlers;
    std::vector<EventDTO> _requestHandlers;
    bool _eventInitialised = false;
    bool _autoRemoveEventListenersOnDisable = true;
};

} // namespace VIDazedize::Managers
