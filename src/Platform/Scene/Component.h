#pragma once

#include "Platform/Runtime/Object.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class SceneObject;
class Transform;
class Scene;
class CloneMap;

// A behaviour attached to a SceneObject (which owns it). Life-cycle hooks, in the engine's order:
//   Awake        once, when the object is (or first becomes) active in the hierarchy; inside AddComponent
//                when it already is.
//   OnEnable     each time the component becomes enabled while its object is active in the hierarchy.
//   Start        once, in the first Start phase in which the component is enabled and active.
//   Update, FixedUpdate, LateUpdate   every frame (or fixed step) after Start, while enabled and active.
//   OnDisable    each time that stops being true, and as the first step of destruction.
//   OnDestroy    on destruction, for components whose Awake ran.
// An exception escaping a hook is logged with this component as context; nothing else is affected.
//
// Instantiating a live object copies its components through Clone and then AfterClone (see Cloneable.h);
// a type without a Clone of its own cannot be copied, and the instantiation is refused.
class Component : public Object {
public:
    Component& operator=(const Component&) = delete;
    ~Component() override;

    // The object this component is attached to. Throws NullReferenceException once that object is gone
    // (or for a component never added to one).
    SceneObject& gameObject() const;
    std::shared_ptr<SceneObject> gameObjectPtr() const;
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const noexcept { return _enabled; }
    // Runs OnEnable/OnDisable at once when this changes whether the component is active and enabled.
    // A Transform is always enabled; setting it does nothing.
    void SetEnabled(bool value);
    // True between this component's OnEnable and OnDisable.
    bool isActiveAndEnabled() const noexcept { return _live && !IsDestroyed(); }

    // This component as the shared pointer its object holds (null once the object let it go).
    std::shared_ptr<Component> SharedFromThis() const { return _self.lock(); }

    template <class T>
    std::shared_ptr<T> GetComponent() const;
    template <class T>
    bool TryGetComponent(std::shared_ptr<T>& component) const;
    template <class T>
    std::vector<std::shared_ptr<T>> GetComponents() const;
    template <class T>
    std::shared_ptr<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<std::shared_ptr<T>> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    std::shared_ptr<T> GetComponentInParent(bool includeInactive = false) const;

protected:
    Component() = default;
    // A copy takes the enabled flag and nothing of the original's attachment or life.
    Component(const Component& other) : Object(other), _enabled(other._enabled) {}

    // A new, unattached copy of this component with its field values as they are now; null when its
    // type cannot be copied. Cloneable<T> gives it.
    virtual std::shared_ptr<Component> Clone() const { return nullptr; }
    // Runs on the copy once every object and component of the copied tree exists and is attached, before
    // any hook of the copy: points references into the copied tree at their counterparts and drops what
    // belonged to the original's life. An override calls its base class's first. Throwing refuses the
    // whole instantiation.
    virtual void AfterClone(const CloneMap& map) { (void)map; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class Transform;

    // Calls a hook with this component and its object kept alive, catching and logging what escapes.
    void RunHook(void (Component::*hook)());
    void RunHook(void (Component::*hook)(bool), bool value);
    template <class F>
    void Guard(F&& hook);
    // Brings the component's hooks in line with its state: Awake if due, then OnEnable or OnDisable.
    void SyncLife();
    void MarkDestroyedNow() noexcept { MarkDestroyed(); }
    void Unregister() noexcept;

    SceneObject* _gameObject = nullptr;
    std::weak_ptr<SceneObject> _owner;
    std::weak_ptr<Component> _self;
    Scene* _registryScene = nullptr; // the scene whose frame registry lists this component
    std::size_t _slot = 0;           // its index there
    bool _enabled = true;
    bool _isTransform = false;
    bool _awoken = false;
    bool _live = false; // OnEnable delivered, OnDisable not yet
    bool _started = false;
    bool _torn = false; // destruction has run (or is running) its hooks
};

} // namespace Platform

// The template members forward to SceneObject and are defined after it.
#include "Platform/Scene/SceneObject.h"
