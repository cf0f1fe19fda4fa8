#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"

#include <optional>
#include <string>

namespace VIDazedize::Managers {
class EventManager;
} // namespace VIDazedize::Managers

namespace VIDazedize::Network {

// The base of JSON request bodies: who sends (session and user, when known), when, and a running index of
// the posted bodies. Derived bodies list these fields first (JSON_FIELDS_DERIVED). Main thread, where the
// bus answers and the request index lives.
class BaseRequestDTO {
public:
    // Fills the fields from the bus and the clock. A body to be posted with a session id takes the current
    // request index and moves the index on, so the next posted body carries the next one.
    BaseRequestDTO(Managers::EventManager& eventManager, bool toPost);

    int RequestIndex = 0;
    std::optional<std::string> SessionId;
    std::optional<std::string> UserId;
    Platform::DateTime ClientUtcNow;
    bool IsTest = false;

    JSON_FIELDS(BaseRequestDTO, RequestIndex, SessionId, UserId, ClientUtcNow, IsTest)
};

} // namespace VIDazedize::Network
