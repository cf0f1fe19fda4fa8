#pragma once

#include "Core/Managers/EventManager/EventComponent.h"

namespace VIDazedize::Managers {

// The base of bus-aware components nested inside other components; it adds nothing.
class NestedEventComponent : public EventComponent {
protected:
    NestedEventComponent() = default;
};

} // namespace VIDazedize::Managers
