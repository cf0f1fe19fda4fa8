#pragma once

// Small helpers shared by the gameplay sources; included by .cpp files only.

#include "Core/Managers/EventManager/EventManager.h"

#include <memory>

namespace ZiBPlatform::Gameplay::Internal {

inline VIDazedize::Managers::EventManager& Bus() {
    return VIDazedize::Managers::EventManager::Instance();
}

// Present and not destroyed: a scene object's component can be destroyed while a pointer to it lives.
template <class T>
bool Live(const std::shared_ptr<T>& item) {
    return item && !item->IsDestroyed();
}

} // namespace ZiBPlatform::Gameplay::Internal
