#pragma once

#include "Core/Managers/EventManager/EventDelegates.h"

#include <string>

namespace VIDazedize::Managers {

// A bus key paired with a request handler.
class EventDTO {
public:
    EventDTO(std::string key, RequestHandler function) : Key(std::move(key)), Function(std::move(function)) {}

    std::string Key;
    RequestHandler Function;
};

} // namespace VIDazedize::Managers
