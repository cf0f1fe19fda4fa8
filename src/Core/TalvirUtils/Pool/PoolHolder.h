#pragma once

#include "Platform/Runtime/Object.h"
#include "Platform/Scene/SceneObject.h"

#include <memory>

namespace VIDazedize::Utils {

// What PersistentPoolsData keeps under one key: the key's scene object, which the scene owns, and the
// pool stored there (any Pool<T>; none until one is stored).
struct PoolHolder {
    std::weak_ptr<Platform::SceneObject> holderObject;
    std::shared_ptr<Platform::Object> pool;
};

} // namespace VIDazedize::Utils
