#pragma once

// Small helpers shared by the gameplay sources; included by .cpp files only.

#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"

#include <memory>

namespace ZiBPlatform::Gameplay::Internal {

using VIDazedize::Managers::Bus;

// Present and not destroyed: a scene object's component can be destroyed while a pointer to it lives.
template <class T>
bool Live(const std::shared_ptr<T>& item) {
    return item && !item->IsDestroyed();
}

} // namespace ZiBPlatform::Gameplay::Internal
