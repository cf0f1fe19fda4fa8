#pragma once

#include "Core/Managers/EventManager/EventObject.h"

namespace VIDazedize::Mediators {

// A base for mediators: an EventObject with nothing added. The mediators the core engine registers derive
// from EventObject directly.
class BaseMediator : public Managers::EventObject {};

} // namespace VIDazedize::Mediators
