#pragma once

#include "Platform/Runtime/Value.h"
#include "Platform/Scene/SceneObject.h"

#include <memory>

namespace VIDazedize::Utils {

// A pool of scene objects chosen by a value the pool interprets (a template id, for example).
class ITalvirSceneObjectPool {
public:
    virtual ~ITalvirSceneObjectPool() = default;

    // Takes a scene object back into the pool.
    virtual void DisablePoolObject(const std::shared_ptr<Platform::SceneObject>& obj) = 0;
    // A scene object for the data, or null.
    virtual std::shared_ptr<Platform::SceneObject> GetObjectFromPool(const Platform::Value& data) = 0;
    virtual float GetObjectHeight(const Platform::Value& data) = 0;
};

} // namespace VIDazedize::Utils
