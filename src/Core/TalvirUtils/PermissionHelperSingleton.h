/*
 * Gives each component type T one shared instance, looked up in the active scene on first use and
 * created there if none is found. The cached pointer is weak, so the cache never keeps a component
 * alive, and Instance searches again once it has expired or been destroyed.
 */
#pragma once

#include "Platform/Console/Console.h"
#include "Platform/Runtime/TypeNames.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"

#include <memory>

namespace PermissionHelper {

// A scene component found or created on demand and kept across scene loads (the permission plug-in's base).
template <class T>
class Singleton : public Platform::Component {
public:
    static bool HasInstance() {
        auto instance = _instance.lock();
        // Both checks are needed: a component may be marked destroyed while some shared pointer
        // still holds it.
        return instance && !instance->IsDestroyed();
    }

    static std::shared_ptr<T> Instance() {
        if (auto instance = _instance.lock(); instance && !instance->IsDestroyed()) {
            return instance;
        }
        auto& scene = Platform::Scene::Active();
        auto found = scene.FindObjectsOfType<T>();
        std::shared_ptr<T> instance = found.empty() ? nullptr : found.front();
        _instance = instance;
        // With duplicates, the first one found stays cached and is returned without reaching
        // DontDestroyOnLoad.
        if (found.size() > 1) {
            Platform::Console::LogError(
                "[Singleton] Something went really wrong  - there should never be more "
                "than 1 singleton! Reopening the scene might fix it.");
            return instance;
        }
        if (!instance) {
            std::shared_ptr<Platform::SceneObject> object =
                Platform::SceneObject::Create("(singleton) " + Platform::TypeNames::FullNameOf<T>());
            instance = object->AddComponent<T>();
            _instance = instance;
        }
        Platform::Scene::DontDestroyOnLoad(instance->gameObject());
        return instance;
    }

private:
    // Each T gets its own pointer, because a static member of a template exists once per
    // instantiation.
    static inline std::weak_ptr<T> _instance;
};

} // namespace PermissionHelper
