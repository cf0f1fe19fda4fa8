#pragma once

#include "Core/TalvirUtils/SingletonComponentInstanceType.h"
#include "Platform/Console/Console.h"
#include "Platform/Runtime/TypeNames.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"

#include <memory>

namespace VIDazedize::Utils {

// A scene component of which one instance exists: found in the scene or created on demand. A second one
// destroys itself as soon as it comes into existence.
template <class T>
class SingletonComponent : public SingletonComponentInstanceType {
public:
    // True when an instance is set and not destroyed; creates nothing.
    static bool HasInstance() { return Current() != nullptr; }

    // The one T: found in the scene, or created on a new scene object named after T; initialised.
    static std::shared_ptr<T> Instance() {
        auto instance = Current();
        if (!instance) {
            instance = Platform::Scene::Active().FindObjectOfType<T>();
            _instance = instance;
        }
        if (!instance) {
            const auto fullName = Platform::TypeNames::FullNameOf<T>();
            Platform::Console::Log("Creating new instance of " + fullName + ".");
            std::shared_ptr<Platform::SceneObject> object =
                Platform::SceneObject::Create(Platform::TypeNames::SimpleName(fullName));
            instance = object->AddComponent<T>();
            _instance = instance;
        }
        if (!instance->IsInitialized()) {
            instance->InitializeSingleton();
        }
        return instance;
    }

protected:
    // The creation hook; subclasses use CustomAwake.
    void Awake() final {
        auto current = Current();
        if (!current) {
            _instance = std::dynamic_pointer_cast<T>(SharedFromThis());
            InitializeSingleton();
            CustomAwake();
        } else if (current.get() != this) {
            Platform::Console::LogWarning("A singleton [" + Platform::TypeNames::SimpleNameOf<T>() +
                                          "] already exists and can't be instantiated again!");
            Platform::DestroyImmediate(*this);
        } else {
            CustomAwake();
        }
    }
    virtual void CustomAwake() {}
    void Update() override {}
    // The destroy hook; subclasses use CustomDestroy.
    void OnDestroy() final {
        if (_instance.lock().get() == this) {
            CustomDestroy();
            _instance.reset();
        }
    }
    virtual void CustomDestroy() {}

private:
    static std::shared_ptr<T> Current() {
        auto instance = _instance.lock();
        return instance && !instance->IsDestroyed() ? instance : nullptr;
    }

    static inline std::weak_ptr<T> _instance;
};

} // namespace VIDazedize::Utils
