/*
 * Delivers a component's life-cycle hooks and gives access to its owner. SetEnabled leads into
 * SyncLife, which compares the current flags with what has already been delivered and sends a due
 * Awake, OnEnable or OnDisable through RunHook. The name, tag and transform accessors go through
 * gameObject and so throw once the owner is gone, while gameObjectPtr returns null instead.
 */
#include "Platform/Scene/Component.h"

#include "Platform/Console/Console.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

namespace Platform {

Component::~Component() {
    Unregister();
}

SceneObject& Component::gameObject() const {
    // The weak owner is checked as well because the raw pointer stays set after the object is
    // freed.
    if (!_gameObject || _owner.expired()) {
        throw NullReferenceException("The " + TypeName() + " is not attached to a live SceneObject.");
    }
    return *_gameObject;
}

std::shared_ptr<SceneObject> Component::gameObjectPtr() const {
    return _owner.lock();
}

Transform& Component::transform() const {
    return gameObject().transform();
}

const std::string& Component::name() const {
    return gameObject().name();
}

const std::string& Component::tag() const {
    return gameObject().tag();
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject().CompareTag(tag);
}

void Component::SetEnabled(bool value) {
    if (_isTransform || _enabled == value) {
        return;
    }
    _enabled = value;
    SyncLife();
}

template <class F>
void Component::Guard(F&& hook) {
    try {
        hook();
    } catch (const std::exception& e) {
        Console::LogException(e, this);
    } catch (...) {
        Console::LogError("A non-standard exception escaped a hook of " + TypeName(), this);
    }
}

void Component::RunHook(void (Component::*hook)()) {
    // These locals keep both objects alive until the hook returns, even if the hook drops the last
    // other reference to them.
    auto self = _self.lock();
    auto owner = _owner.lock();
    if (!self || !owner) {
        return;
    }
    Guard([&] { (this->*hook)(); });
}

void Component::RunHook(void (Component::*hook)(bool), bool value) {
    auto self = _self.lock();
    auto owner = _owner.lock();
    if (!self || !owner) {
        return;
    }
    Guard([&] { (this->*hook)(value); });
}

void Component::SyncLife() {
    // Destroyed components are frozen: only their destruction runs hooks on them.
    if (IsDestroyed() || _torn) {
        return;
    }
    auto self = _self.lock();
    auto owner = _owner.lock();
    if (!self || !owner) {
        return;
    }
    if (!_awoken) {
        if (!owner->_activeInHierarchy) {
            return;
        }
        // Set before the hook, so a SyncLife re-entered from Awake does not run Awake again.
        _awoken = true;
        RunHook(&Component::Awake);
        if (IsDestroyed()) {
            return;
        }
    }
    // Computed after Awake, which may itself have disabled the component or deactivated its
    // object.
    bool wanted = _enabled && owner->_activeInHierarchy;
    if (wanted && !_live) {
        // Flipped before the hook: a SetEnabled(false) inside OnEnable then finds _live true and
        // delivers OnDisable at once.
        _live = true;
        RunHook(&Component::OnEnable);
    } else if (!wanted && _live) {
        _live = false;
        RunHook(&Component::OnDisable);
    }
}

void Component::Unregister() noexcept {
    if (!_registryScene) {
        return;
    }
    auto& registry = _registryScene->_registry;
    // The slot is nulled, not erased, so the other components' indexes and a phase in progress
    // stay valid.
    if (_slot < registry.size() && registry[_slot] == this) {
        registry[_slot] = nullptr;
        _registryScene->_registryHoles = true;
    }
    _registryScene = nullptr;
}

} // namespace Platform
