#pragma once

#include "Platform/Runtime/Object.h"
#include "Platform/Scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform {

class Transform;
class Scene;
class Templates;
class CloneMap;

// A node of the scene: a name, an active flag, a layer and tag, its Transform (always the first
// component, never removable) and further components. The Scene owns root objects, a Transform owns its
// children's objects, and an object owns its components; an object is freed when its last owner lets go.
class SceneObject : public Object, public std::enable_shared_from_this<SceneObject> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // Use Create; the key keeps construction inside this class.
    SceneObject(Passkey, std::string name, Scene* scene);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    // A new active object in the active scene, as a root when parent is null and as parent's last child
    // otherwise (in parent's scene). A destroyed parent is refused with an error log: the object is then
    // made a root. Throws InvalidOperationException when no parent is given and no scene is active.
    static std::shared_ptr<SceneObject> Create(std::string name = "New Game Object",
                                               Transform* parent = nullptr);

    const std::string& name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool activeSelf() const noexcept { return _activeSelf; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const noexcept { return _activeInHierarchy; }
    // Runs Awake (the first time) and OnEnable, or OnDisable, on the components of this object and its
    // descendants whose state changes, parents first.
    void SetActive(bool value);

    int layer() const noexcept { return _layer; }
    // 0..31; other values are refused with an error log.
    void SetLayer(int layer);

    const std::string& tag() const noexcept { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const noexcept { return _tag == tag; }

    Transform& transform() const noexcept { return *_transform; }
    // The scene the object lives in; null once it has been destroyed.
    Scene* scene() const noexcept { return _scene; }

    // Adds a component built from args. When the object is active in the hierarchy, its Awake and (if
    // enabled) OnEnable run before this returns. A component that destroys itself in Awake is returned
    // destroyed. A destroyed object takes no components: logs an error and returns null.
    template <class T, class... Args>
    std::shared_ptr<T> AddComponent(Args&&... args);

    // The queries see every attached component, including ones destroyed this frame, until they go at
    // the end of the frame. InChildren searches this object and then its descendants depth-first,
    // InParent this object and then its ancestors; both skip inactive objects unless told otherwise.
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

    // Returns true to stop the walk.
    using ComponentVisitor = bool (*)(const std::shared_ptr<Component>& component, void* context);
    void VisitInChildren(bool includeInactive, ComponentVisitor visitor, void* context) const;
    void VisitInParents(bool includeInactive, ComponentVisitor visitor, void* context) const;

private:
    friend class Component;
    friend class Transform;
    friend class Scene;
    friend class Templates;
    friend void Destroy(SceneObject& object);
    friend void Destroy(Component& component);
    friend void DestroyImmediate(SceneObject& object);
    friend void DestroyImmediate(Component& component);
    friend std::shared_ptr<SceneObject> Instantiate(const SceneObject& original, Transform* parent,
                                                    bool instantiateInWorldSpace);

    static std::shared_ptr<SceneObject> CreateStaging(Scene& scene);
    // The copy of original and its descendants under staging (objects, transforms' local values and
    // components, in order), its components attached and remapped. Throws, leaving the half-made copy
    // under staging, when a component cannot be copied.
    static std::shared_ptr<SceneObject> CopyTree(const SceneObject& original, Transform& staging);
    bool CanAddComponent() const;
    void AttachComponent(const std::shared_ptr<Component>& component);
    // Recomputes activeInHierarchy from the parent and runs the hooks of whatever changed below.
    void RefreshActivation();
    void MarkTreeDestroyed() noexcept;
    void SetPersistentTree(bool persistent) noexcept;
    // The end of life of this object and its descendants: OnDisable, OnDestroy, then detached.
    void DestroyTree();
    void DestroyComponentNow(Component& component);
    static void DestroyLater(SceneObject& object);
    static void DestroyLater(Component& component);
    // A Transform goes only with its object: logs and answers true for one.
    static bool RefuseTransformDestroy(const Component& component, const SceneObject* owner);
    static void DestroyNow(Component& component);
    // Calls visit(component) over the tree, parents first, rescanning lists that hooks change.
    template <class Visit>
    static void WalkTree(SceneObject& object, Visit& visit);
    static void FlagTorn(SceneObject& object) noexcept;
    // Cuts the tree loose from a scene that is going away, without hooks.
    void Orphan() noexcept;

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _hidden = false;     // the staging parent of a template being built
    bool _persistent = false; // kept across scene loads
    bool _torn = false;       // destruction has begun
    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::shared_ptr<Component>> _components;
    // Bumped when a component leaves the list, so walks that run hooks know to rescan it.
    std::uint64_t _componentsGeneration = 0;
};

// Marks the object, its components and descendants destroyed at once; OnDisable/OnDestroy run and the
// object goes at the end of the frame (Scene::ProcessDestroyQueue). A second call does nothing.
void Destroy(const std::shared_ptr<SceneObject>& object);
void Destroy(SceneObject& object);
// The same for one component. A Transform cannot be destroyed on its own (error log).
void Destroy(const std::shared_ptr<Component>& component);
void Destroy(Component& component);
// Destroy, with the hooks and removal done before returning.
void DestroyImmediate(const std::shared_ptr<SceneObject>& object);
void DestroyImmediate(SceneObject& object);
void DestroyImmediate(const std::shared_ptr<Component>& component);
void DestroyImmediate(Component& component);

// A copy of a live object and its descendants: names, active flags, layers, tags, the transforms' local
// values and every component, each component a copy of the original's field values at this moment (see
// Cloneable.h). References from a copied component to a member of the copied tree point at the copy's
// counterpart; references to anything else stay as they are. Objects and components already destroyed
// are left out. The copy is built whole before it is placed, so its hooks run as on creation: Awake and
// OnEnable here when it ends up active, Start before its first Update. Nothing runs on the original.
//
// Without a parent the copy is a root of the active scene where the original stands in the world. With one
// it goes under it as the last child, keeping the original's local values, or, with
// instantiateInWorldSpace, its world placement. A component that cannot be copied, a destroyed original or
// a destroyed parent logs an error naming the cause and gives null, leaving nothing of the copy behind.
// Throws InvalidOperationException when no parent is given and no scene is active.
std::shared_ptr<SceneObject> Instantiate(const SceneObject& original);
std::shared_ptr<SceneObject> Instantiate(const SceneObject& original, Transform* parent,
                                         bool instantiateInWorldSpace = false);

// ---- template members ----

namespace Detail {

// Visitors of the type searches: keep the first component of type T, or collect every one.
template <class T>
bool KeepFirstOfType(const std::shared_ptr<Component>& component, void* context) {
    auto typed = std::dynamic_pointer_cast<T>(component);
    if (!typed) {
        return false;
    }
    *static_cast<std::shared_ptr<T>*>(context) = std::move(typed);
    return true;
}

template <class T>
bool CollectOfType(const std::shared_ptr<Component>& component, void* context) {
    if (auto typed = std::dynamic_pointer_cast<T>(component)) {
        static_cast<std::vector<std::shared_ptr<T>>*>(context)->push_back(std::move(typed));
    }
    return false;
}

} // namespace Detail

template <class T, class... Args>
std::shared_ptr<T> SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
    if (!CanAddComponent()) {
        return nullptr;
    }
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    AttachComponent(component);
    return component;
}

template <class T>
std::shared_ptr<T> SceneObject::GetComponent() const {
    for (const auto& component : _components) {
        if (auto typed = std::dynamic_pointer_cast<T>(component)) {
            return typed;
        }
    }
    return nullptr;
}

template <class T>
bool SceneObject::TryGetComponent(std::shared_ptr<T>& component) const {
    component = GetComponent<T>();
    return component != nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> SceneObject::GetComponents() const {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& component : _components) {
        if (auto typed = std::dynamic_pointer_cast<T>(component)) {
            found.push_back(std::move(typed));
        }
    }
    return found;
}

template <class T>
std::shared_ptr<T> SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::shared_ptr<T> found;
    VisitInChildren(includeInactive, &Detail::KeepFirstOfType<T>, &found);
    return found;
}

template <class T>
std::vector<std::shared_ptr<T>> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<std::shared_ptr<T>> found;
    VisitInChildren(includeInactive, &Detail::CollectOfType<T>, &found);
    return found;
}

template <class T>
std::shared_ptr<T> SceneObject::GetComponentInParent(bool includeInactive) const {
    std::shared_ptr<T> found;
    VisitInParents(includeInactive, &Detail::KeepFirstOfType<T>, &found);
    return found;
}

template <class T>
std::shared_ptr<T> Component::GetComponent() const {
    return gameObject().template GetComponent<T>();
}

template <class T>
bool Component::TryGetComponent(std::shared_ptr<T>& component) const {
    return gameObject().template TryGetComponent<T>(component);
}

template <class T>
std::vector<std::shared_ptr<T>> Component::GetComponents() const {
    return gameObject().template GetComponents<T>();
}

template <class T>
std::shared_ptr<T> Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject().template GetComponentInChildren<T>(includeInactive);
}

template <class T>
std::vector<std::shared_ptr<T>> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject().template GetComponentsInChildren<T>(includeInactive);
}

template <class T>
std::shared_ptr<T> Component::GetComponentInParent(bool includeInactive) const {
    return gameObject().template GetComponentInParent<T>(includeInactive);
}

} // namespace Platform
