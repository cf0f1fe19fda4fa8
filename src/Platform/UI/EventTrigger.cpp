#include "Platform/UI/EventTrigger.h"

namespace Platform::UI {

void EventTrigger::Raise(EventTriggerType type, const PointerEventData& eventData) {
    // A callback may add entries: walk by index over the entries present now.
    std::size_t count = _triggers.size();
    for (std::size_t i = 0; i < count && i < _triggers.size(); ++i) {
        if (_triggers[i].eventID == type) {
            // A copy: a callback may remove its own entry.
            UIEvent<const PointerEventData&> callback = _triggers[i].callback;
            callback.Invoke(eventData);
        }
    }
}

} // namespace Platform::UI
