#pragma once

#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Delegate.h"
#include "Platform/Runtime/Value.h"

namespace VIDazedize::Managers {

// A trigger listener: takes the argument array, returns nothing.
using EventListener = Platform::Delegate<void(const Platform::ArgsPtr&)>;
// A request handler: takes the argument array, returns one untyped answer (possibly nothing).
using RequestHandler = Platform::Delegate<Platform::Value(const Platform::ArgsPtr&)>;

} // namespace VIDazedize::Managers
