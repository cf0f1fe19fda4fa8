#pragma once

#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"
#include "Platform/UI/PointerEvents.h"
#include "Platform/UI/UIEvent.h"

#include <vector>

namespace Platform::UI {

enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

// Per-event-type lists of callbacks on an object. The touch path delivers pointer down, up and click;
// the other types are kept for callers that raise them. Owned by its scene object; main thread only.
class EventTrigger : public Cloneable<EventTrigger>,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UIEvent<const PointerEventData&> callback;
    };

    EventTrigger() = default;

    std::vector<Entry>& triggers() noexcept { return _triggers; }
    const std::vector<Entry>& triggers() const noexcept { return _triggers; }

    // Runs the callbacks of every entry of that type.
    void Raise(EventTriggerType type, const PointerEventData& eventData);

    void OnPointerDown(PointerEventData& eventData) override {
        Raise(EventTriggerType::PointerDown, eventData);
    }
    void OnPointerUp(PointerEventData& eventData) override { Raise(EventTriggerType::PointerUp, eventData); }
    void OnPointerClick(PointerEventData& eventData) override {
        Raise(EventTriggerType::PointerClick, eventData);
    }

protected:
    // Every entry is copied with the template's listeners; the run-time ones stay with the original.
    void AfterClone(const CloneMap& map) override {
        Component::AfterClone(map);
        for (auto& entry : _triggers) {
            map.RemapEvent(entry.callback, *this, "trigger");
        }
    }

private:
    std::vector<Entry> _triggers;
};

} // namespace Platform::UI
