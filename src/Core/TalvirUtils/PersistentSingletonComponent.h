#pragma once

#include "Core/TalvirUtils/SingletonComponent.h"
#include "Platform/Scene/Scene.h"

namespace VIDazedize::Utils {

// A singleton component whose scene object survives scene loads and game restarts.
template <class T>
class PersistentSingletonComponent : public SingletonComponent<T> {
protected:
    void CustomInitializeSingleton() override {
        SingletonComponent<T>::CustomInitializeSingleton();
        Platform::Scene::DontDestroyOnLoad(this->gameObject());
    }
};

} // namespace VIDazedize::Utils
