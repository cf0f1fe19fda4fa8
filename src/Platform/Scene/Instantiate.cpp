#include "Platform/Console/Console.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

#include <exception>
#include <string>
#include <vector>

namespace Platform {

namespace {

// The names from root down to object, for naming where a refused component sits.
std::string PathFrom(const SceneObject& root, const SceneObject& object) {
    std::string path = object.name();
    for (const SceneObject* at = &object; at != &root;) {
        at = &at->transform().parent()->gameObject();
        path = at->name() + "/" + path;
    }
    return path;
}

} // namespace

std::shared_ptr<SceneObject> SceneObject::CopyTree(const SceneObject& original, Transform& staging) {
    CloneMap map;
    struct Pair {
        const SceneObject* original;
        std::shared_ptr<SceneObject> copy;
    };
    std::vector<Pair> pairs;

    // The objects first, parents before children, so every component's counterpart exists before any
    // component is copied. Nothing here runs a hook: the copy sits under the inactive staging object.
    auto copyObject = [&](const SceneObject& from, Transform& under, auto& self) -> void {
        auto copy = Create(from._name, &under);
        copy->_tag = from._tag;
        copy->_layer = from._layer;
        copy->_activeSelf = from._activeSelf;
        const Transform& source = *from._transform;
        Transform& target = *copy->_transform;
        target.SetLocalPosition(source.localPosition());
        target.SetLocalRotation(source.localRotation());
        target.SetLocalScale(source.localScale());
        map.Add(from, copy);
        map.Add(source, copy->_transform->SharedFromThis());
        pairs.push_back({&from, copy});
        for (const auto& child : source._children) {
            if (!child->IsDestroyed()) {
                self(*child, target, self);
            }
        }
    };
    copyObject(original, staging, copyObject);

    std::vector<std::pair<SceneObject*, std::shared_ptr<Component>>> made;
    for (const Pair& pair : pairs) {
        for (const auto& component : pair.original->_components) {
            if (component->_isTransform || component->IsDestroyed()) {
                continue;
            }
            auto copy = component->Clone();
            if (!copy) {
                throw InvalidOperationException("the component " + component->TypeName() + " on '" +
                                                PathFrom(original, *pair.original) + "' cannot be copied");
            }
            map.Add(*component, copy);
            made.emplace_back(pair.copy.get(), std::move(copy));
        }
    }
    for (auto& [object, component] : made) {
        object->AttachComponent(component);
    }
    for (auto& [object, component] : made) {
        component->AfterClone(map);
    }
    return pairs.front().copy;
}

std::shared_ptr<SceneObject> Instantiate(const SceneObject& original) {
    return Instantiate(original, nullptr, false);
}

std::shared_ptr<SceneObject> Instantiate(const SceneObject& original, Transform* parent,
                                         bool instantiateInWorldSpace) {
    if (original.IsDestroyed()) {
        Console::LogError("Cannot instantiate a copy of the destroyed object '" + original.name() + "'.");
        return nullptr;
    }
    if (parent && (parent->IsDestroyed() || !parent->gameObject().scene())) {
        Console::LogError("Cannot instantiate a copy of '" + original.name() +
                              "' under the destroyed object '" + parent->gameObject().name() + "'.",
                          parent);
        return nullptr;
    }

    Scene& scene = parent ? *parent->gameObject().scene() : Scene::Active();
    // Built whole under an inactive parent nobody can find, so no hook of the copy runs before every
    // reference in it is remapped, and a refusal leaves nothing behind.
    auto staging = SceneObject::CreateStaging(scene);
    std::shared_ptr<SceneObject> root;
    try {
        root = SceneObject::CopyTree(original, staging->transform());
    } catch (const std::exception& e) {
        Console::LogError("Cannot instantiate a copy of '" + original.name() + "': " + e.what() + ".");
        DestroyImmediate(*staging);
        return nullptr;
    } catch (...) {
        Console::LogError("Cannot instantiate a copy of '" + original.name() +
                          "': a non-standard exception escaped the copy of a component.");
        DestroyImmediate(*staging);
        return nullptr;
    }

    // Without a parent the copy stands where the original stands in the world.
    bool keepWorld = !parent || instantiateInWorldSpace;
    Transform& placement = root->transform();
    if (keepWorld) {
        // The staging object is an unmoved root, so the copy's local values are its world values here.
        const Transform& source = original.transform();
        placement.SetLocalPosition(source.position());
        placement.SetLocalRotation(source.rotation());
        placement.SetLocalScale(source.lossyScale());
    }
    placement.SetParent(parent, keepWorld);
    bool placed = placement.parent() == parent;
    DestroyImmediate(*staging);
    return placed ? root : nullptr;
}

} // namespace Platform
