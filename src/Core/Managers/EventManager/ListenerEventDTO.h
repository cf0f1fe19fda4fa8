#pragma once

#include "Core/Managers/EventManager/EventDelegates.h"

#include <string>

namespace VIDazedize::Managers {

// A bus key paired with a trigger listener.
class ListenerEventDTO {
public:
    ListenerEventDTO(std::string key, EventListener action)
        : Key(std::move(key)), Action(std::move(action)) {}

    std::string Key;
    EventListener Action;
};

} // namespace VIDazedize::Managers
