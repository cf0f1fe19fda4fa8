#pragma once

#include "Core/Managers/EventManager/EventManager.h"

namespace VIDazedize::Managers {

// The bus, for the many files that talk to it: `Bus().Trigger(...)` rather than `EventManager::Instance()`.
inline EventManager& Bus() {
    return EventManager::Instance();
}

} // namespace VIDazedize::Managers
