/*
 * Builds, activates, searches and tears down trees of scene objects, joined through the parent and
 * child links of their Transforms. Creation links an object to its parent or scene first and
 * refreshes its activation last, because that refresh reads the parent's state and can run hooks.
 * Destruction has two stages: marking, which takes effect at once, and teardown, which runs
 * OnDisable and OnDestroy and then detaches. DestroyLater does the first and queues the second in
 * the scene, while DestroyImmediate does both before returning. Hooks may change the very lists
 * being walked, so generation counters and local shared pointers guard those loops.
 */
#include "Platform/Scene/SceneObject.h"

#include "Platform/Console/Console.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Transform.h"

#include <algorithm>

namespace Platform {

SceneObject::SceneObject(Passkey, std::string name, Scene* scene) : _name(std::move(name)), _scene(scene) {}

SceneObject::~SceneObject() {
    // Normally everything was unregistered on destruction; this covers trees dropped without it.
    for (auto& component : _components) {
        component->Unregister();
    }
}

std::shared_ptr<SceneObject> SceneObject::Create(std::string name, Transform* parent) {
    bool parentUsable = parent && !parent->IsDestroyed() && parent->gameObject()._scene;
    if (parent && !parentUsable) {
        Console::LogError("Cannot create '" + name + "' under the destroyed object '" +
                          parent->gameObject().name() + "'; it is created as a root instead.");
    }
    // A usable parent decides the scene, so Scene::Active() is evaluated, and can throw, only for
    // an object that becomes a root.
    Scene* scene = parentUsable ? parent->gameObject()._scene : &Scene::Active();

    auto object = std::make_shared<SceneObject>(Passkey{}, std::move(name), scene);
    auto transform = std::make_shared<Transform>(Transform::Passkey{});
    // Set before AttachComponent, which reads the flag to keep the Transform out of the scene's
    // frame registry. Attaching it here, before the object is handed out, also gives it index 0 in
    // _components.
    transform->_isTransform = true;
    object->_transform = transform.get();
    object->AttachComponent(transform);
    if (parentUsable) {
        transform->_parent = parent;
        object->_persistent = parent->gameObject()._persistent;
        parent->_children.push_back(object);
    } else {
        scene->_roots.push_back(object);
    }
    // A new object starts with _activeSelf true and _activeInHierarchy false. As a root or under
    // an active parent it turns active here; under an inactive parent the wanted value is already
    // false and nothing runs.
    object->RefreshActivation();
    return object;
}

// The staging object is inactive, so objects placed under it stay inactive in the hierarchy. It is
// not added to the scene's roots, which leaves the returned pointer as its only owner.
std::shared_ptr<SceneObject> SceneObject::CreateStaging(Scene& scene) {
    auto object = std::make_shared<SceneObject>(Passkey{}, "(template staging)", &scene);
    auto transform = std::make_shared<Transform>(Transform::Passkey{});
    transform->_isTransform = true;
    object->_transform = transform.get();
    object->_hidden = true;
    object->_activeSelf = false;
    object->AttachComponent(transform);
    return object;
}

void SceneObject::SetActive(bool value) {
    if (_activeSelf == value) {
        return;
    }
    _activeSelf = value;
    RefreshActivation();
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Console::LogError(
            "A game object can only be in one layer. The layer needs to be in the range [0...31]", this);
        return;
    }
    _layer = layer;
}

// The component lists are iterated directly, without the rescanning used for hooks, so a visitor
// must not add or remove components or children. Skipping an inactive child skips its whole
// subtree, whose members are inactive in the hierarchy too.
void SceneObject::VisitInChildren(bool includeInactive, ComponentVisitor visitor, void* context) const {
    if (!includeInactive && !_activeInHierarchy) {
        return;
    }
    for (const auto& component : _components) {
        if (visitor(component, context)) {
            return;
        }
    }
    // Depth-first through the children; a visitor that stops ends the whole walk.
    struct Frame {
        // One level of the walk: the transform whose children are being visited and the index of
        // the next one. For a root with children A and B, where A has child C, the order is root,
        // A, C, B.
        const Transform* transform;
        std::size_t next;
    };
    std::vector<Frame> stack{{_transform, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next >= top.transform->_children.size()) {
            stack.pop_back();
            continue;
        }
        // The index advances before the push_back below, which may reallocate the stack and leave
        // top dangling.
        const SceneObject& child = *top.transform->_children[top.next++];
        if (!includeInactive && !child._activeInHierarchy) {
            continue;
        }
        for (const auto& component : child._components) {
            if (visitor(component, context)) {
                return;
            }
        }
        stack.push_back({child._transform, 0});
    }
}

// An inactive object is skipped but does not end the climb: starting from an inactive object under
// an active parent, the parent's components are still visited.
void SceneObject::VisitInParents(bool includeInactive, ComponentVisitor visitor, void* context) const {
    for (const SceneObject* object = this; object;) {
        if (includeInactive || object->_activeInHierarchy) {
            for (const auto& component : object->_components) {
                if (visitor(component, context)) {
                    return;
                }
            }
        }
        Transform* parent = object->_transform->_parent;
        object = parent ? parent->_gameObject : nullptr;
    }
}

bool SceneObject::CanAddComponent() const {
    if (IsDestroyed()) {
        Console::LogError("Cannot add a component to the destroyed object '" + _name + "'.", this);
        return false;
    }
    return true;
}

void SceneObject::AttachComponent(const std::shared_ptr<Component>& component) {
    // Holds the object while SyncLife runs hooks, which may drop its other owners. The back links
    // are set before that call so a hook can already reach its object.
    auto keep = shared_from_this();
    component->_gameObject = this;
    component->_owner = keep;
    component->_self = component;
    _components.push_back(component);
    if (_scene && !component->_isTransform) {
        _scene->Register(*component);
    }
    component->SyncLife();
}

void SceneObject::RefreshActivation() {
    if (_torn) {
        return;
    }
    Transform* parent = _transform->_parent;
    bool parentActive = parent ? parent->_gameObject->_activeInHierarchy : true;
    bool wanted = _activeSelf && parentActive;
    if (wanted == _activeInHierarchy) {
        return;
    }
    // Stored before any hook runs, so a nested refresh compares against the new state and returns
    // early when nothing further changed.
    _activeInHierarchy = wanted;

    auto keep = shared_from_this();
    for (std::size_t i = 0; i < _components.size();) {
        auto generation = _componentsGeneration;
        std::shared_ptr<Component> component = _components[i];
        component->SyncLife();
        // With components T, A and B, if A removes itself at index 1, B moves to index 1 and going
        // on to 2 would miss it; the changed generation restarts at 0 instead. Additions at the
        // end need no restart, since the size is read again on each pass.
        i = generation == _componentsGeneration ? i + 1 : 0;
    }
    // A child's own refresh is a no-op once it is in line, so rescanning after a change is cheap.
    Transform& transform = *_transform;
    for (std::size_t i = 0; i < transform._children.size();) {
        auto generation = transform._childrenGeneration;
        std::shared_ptr<SceneObject> child = transform._children[i];
        child->RefreshActivation();
        i = generation == transform._childrenGeneration ? i + 1 : 0;
    }
}

// Only sets marks and runs no hooks; those wait for DestroyTree or DestroyComponentNow.
void SceneObject::MarkTreeDestroyed() noexcept {
    MarkDestroyed();
    for (auto& component : _components) {
        component->MarkDestroyedNow();
    }
    for (auto& child : _transform->_children) {
        child->MarkTreeDestroyed();
    }
}

void SceneObject::SetPersistentTree(bool persistent) noexcept {
    _persistent = persistent;
    for (auto& child : _transform->_children) {
        child->SetPersistentTree(persistent);
    }
}

void SceneObject::FlagTorn(SceneObject& object) noexcept {
    object._torn = true;
    for (auto& child : object._transform->_children) {
        FlagTorn(*child);
    }
}

// Hooks run by visit may reshape the tree; when a list changes under the walk that list is scanned
// again, which is harmless because visit checks each component's state before acting.
template <class Visit>
void SceneObject::WalkTree(SceneObject& object, Visit& visit) {
    auto keep = object.shared_from_this();
    for (std::size_t i = 0; i < object._components.size();) {
        auto generation = object._componentsGeneration;
        std::shared_ptr<Component> component = object._components[i];
        visit(*component);
        i = generation == object._componentsGeneration ? i + 1 : 0;
    }
    Transform& transform = *object._transform;
    for (std::size_t i = 0; i < transform._children.size();) {
        auto generation = transform._childrenGeneration;
        std::shared_ptr<SceneObject> child = transform._children[i];
        WalkTree(*child, visit);
        i = generation == transform._childrenGeneration ? i + 1 : 0;
    }
}

void SceneObject::DestroyTree() {
    // Tests _torn and not IsDestroyed, because an object queued by DestroyLater is already marked
    // destroyed but has yet to get its hooks.
    if (_torn) {
        return;
    }
    auto keep = shared_from_this();
    MarkTreeDestroyed();

    // Flagged first, so DestroyImmediate on a descendant from one of the hooks below leaves it to this
    // teardown instead of starting its own.
    FlagTorn(*this);

    auto disable = [](Component& component) {
        if (component._live) {
            // Cleared before the hook, so a rescan or a nested call does not run OnDisable a
            // second time.
            component._live = false;
            component.RunHook(&Component::OnDisable);
        }
    };
    // Two separate walks: the OnDisable pass covers the whole tree before the first OnDestroy
    // runs.
    WalkTree(*this, disable);
    auto destroy = [](Component& component) {
        if (!component._torn) {
            component._torn = true;
            // A component that never woke gets no OnDestroy.
            if (component._awoken) {
                component.RunHook(&Component::OnDestroy);
            }
        }
    };
    WalkTree(*this, destroy);

    // Copied first because Orphan sets _scene to null, and the root list is still needed below.
    // Removal from the parent or the roots may release the last outside owner; keep holds the
    // object until the return.
    Scene* scene = _scene;
    Orphan();
    if (Transform* parent = _transform->_parent) {
        _transform->_parent = nullptr;
        parent->RemoveChild(*this);
    } else if (scene && !_hidden) {
        auto& roots = scene->_roots;
        auto it =
            std::find_if(roots.begin(), roots.end(), [this](const auto& root) { return root.get() == this; });
        if (it != roots.end()) {
            roots.erase(it);
        }
    }
}

void SceneObject::DestroyComponentNow(Component& component) {
    if (component._torn) {
        return;
    }
    auto keep = shared_from_this();
    // The caller passes only a reference, and erasing the list entry below may drop the last
    // owner, so this pointer keeps the component valid to the end.
    auto keepComponent = component._self.lock();
    component.MarkDestroyedNow();
    // Set before the hooks, so destroying the component again from its own OnDisable or OnDestroy
    // returns at the check above.
    component._torn = true;
    if (component._live) {
        component._live = false;
        component.RunHook(&Component::OnDisable);
    }
    if (component._awoken) {
        component.RunHook(&Component::OnDestroy);
    }
    component.Unregister();
    // Searched for only after the hooks, which may have shifted or removed entries.
    auto it = std::find_if(_components.begin(), _components.end(),
                           [&component](const auto& attached) { return attached.get() == &component; });
    if (it != _components.end()) {
        _components.erase(it);
        ++_componentsGeneration;
    }
}

void SceneObject::Orphan() noexcept {
    for (auto& component : _components) {
        component->Unregister();
    }
    // With no scene, later Destroy calls on these objects queue nothing.
    _scene = nullptr;
    for (auto& child : _transform->_children) {
        child->Orphan();
    }
}

void SceneObject::DestroyLater(SceneObject& object) {
    if (object.IsDestroyed()) {
        return;
    }
    // Marks the descendants as well, so a later Destroy on a child returns early and the tree
    // needs just one queue entry. That entry shares ownership, keeping the object alive until the
    // queue lets go of it.
    object.MarkTreeDestroyed();
    if (object._scene) {
        object._scene->_destroyQueue.push_back({object.shared_from_this(), nullptr});
    }
}

bool SceneObject::RefuseTransformDestroy(const Component& component, const SceneObject* owner) {
    if (!component._isTransform) {
        return false;
    }
    Console::LogError("Can't destroy the Transform of '" + (owner ? owner->name() : std::string()) +
                          "'; destroy the object instead.",
                      &component);
    return true;
}

void SceneObject::DestroyLater(Component& component) {
    // Comes before the Transform check, so destroying the Transform of an already destroyed object
    // is silent rather than logged.
    if (component.IsDestroyed()) {
        return;
    }
    auto owner = component._owner.lock();
    if (RefuseTransformDestroy(component, owner.get())) {
        return;
    }
    component.MarkDestroyedNow();
    if (owner && owner->_scene) {
        owner->_scene->_destroyQueue.push_back({nullptr, component._self.lock()});
    }
}

// Has no IsDestroyed check, so a component already waiting in the destroy queue can be finished at
// once; a repeated DestroyComponentNow then stops at _torn.
void SceneObject::DestroyNow(Component& component) {
    auto owner = component._owner.lock();
    if (RefuseTransformDestroy(component, owner.get())) {
        return;
    }
    if (owner) {
        owner->DestroyComponentNow(component);
    }
}

// The shared pointer overloads ignore null and forward to the reference overloads.
void Destroy(const std::shared_ptr<SceneObject>& object) {
    if (object) {
        Destroy(*object);
    }
}

void Destroy(SceneObject& object) {
    SceneObject::DestroyLater(object);
}

void Destroy(const std::shared_ptr<Component>& component) {
    if (component) {
        Destroy(*component);
    }
}

void Destroy(Component& component) {
    SceneObject::DestroyLater(component);
}

void DestroyImmediate(const std::shared_ptr<SceneObject>& object) {
    if (object) {
        DestroyImmediate(*object);
    }
}

void DestroyImmediate(SceneObject& object) {
    object.DestroyTree();
}

void DestroyImmediate(const std::shared_ptr<Component>& component) {
    if (component) {
        DestroyImmediate(*component);
    }
}

void DestroyImmediate(Component& component) {
    SceneObject::DestroyNow(component);
}

} // namespace Platform
