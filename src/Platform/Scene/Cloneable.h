#pragma once

#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Object.h"
#include "Platform/Scene/Component.h"

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace Platform {

// What an instantiation copied: each object, transform and component of the original tree and its copy.
// Component::AfterClone uses it to point references into the copied tree at their counterparts;
// references to anything outside the tree are left as they are. It lives only while the instantiation runs
// and holds the copies for that long. Main thread only.
class CloneMap {
public:
    // The copy of a member of the copied tree; null for anything else (outside the tree, or absent).
    std::shared_ptr<Object> CopyOf(const Object* original) const {
        auto it = _copies.find(original);
        return it == _copies.end() ? nullptr : it->second;
    }
    // Whether the owner of this life token is a member of the copied tree.
    bool Contains(const ObjectLife* life) const { return life && _lives.count(life) > 0; }

    // The copy's counterpart when the reference points into the copied tree; otherwise unchanged. An empty
    // or expired weak reference stays as it is (an expired one keeps meaning "set once, and gone").
    template <class T>
    void Remap(std::weak_ptr<T>& reference) const {
        if (auto copy = CounterpartOf(reference.lock().get())) {
            reference = std::move(copy);
        }
    }
    template <class T>
    void Remap(std::shared_ptr<T>& reference) const {
        if (auto copy = CounterpartOf(reference.get())) {
            reference = std::move(copy);
        }
    }
    template <class T>
    void Remap(T*& reference) const {
        if (auto copy = CounterpartOf(reference)) {
            reference = copy.get();
        }
    }

    // For a UI event of a copied component: the run-time listeners stay with the original, as the engine's
    // copies keep only the template's (persistent) wiring. A persistent listener bound to a member of the
    // copied tree cannot be re-bound to the counterpart, so it refuses the copy rather than leave the copy
    // calling into the original.
    template <class Event>
    void RemapEvent(Event& event, const Component& owner, const char* eventName) const {
        event.RemoveAllListeners();
        for (std::size_t i = 0; i < event.GetPersistentEventCount(); ++i) {
            if (Contains(event.GetPersistentListener(i).Identity().life.get())) {
                throw InvalidOperationException(
                    std::string("the ") + eventName + " event of " + owner.TypeName() +
                    " has a persistent listener on an object inside the copy, which "
                    "cannot be re-bound to the copy");
            }
        }
    }

private:
    friend class SceneObject;

    void Add(const Object& original, std::shared_ptr<Object> copy) {
        _lives.insert(original.Life().get());
        _copies.emplace(&original, std::move(copy));
    }

    template <class T>
    std::shared_ptr<std::remove_cv_t<T>> CounterpartOf(T* original) const {
        if (!original) {
            return nullptr;
        }
        const Object* key = nullptr;
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<T>>) {
            key = static_cast<const Object*>(original);
        } else {
            key = dynamic_cast<const Object*>(original);
        }
        return std::dynamic_pointer_cast<std::remove_cv_t<T>>(CopyOf(key));
    }

    std::unordered_map<const Object*, std::shared_ptr<Object>> _copies;
    std::unordered_set<const ObjectLife*> _lives;
};

// Gives a component type its copy for Instantiate: T's copy constructor takes every field value the
// original has at that moment, and T's AfterClone (if it has references or life state) fixes what a plain
// copy gets wrong. Only the exact type T is copied this way: a subclass that does not derive through its
// own Cloneable is refused rather than copied without its own part. The copy is owned by the object the
// instantiation attaches it to, like any component; main thread only.
//
//   class Image : public Cloneable<Image, Graphic> { ... };
template <class Derived, class Base = Component>
class Cloneable : public Base {
    static_assert(std::is_base_of_v<Component, Base>, "Cloneable is for components");

public:
    using Base::Base;

protected:
    std::shared_ptr<Component> Clone() const override {
        if (typeid(*this) != typeid(Derived)) {
            return nullptr;
        }
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

// A member that belongs to one component's life rather than to its settings (its live tween, the
// subscribers of its event): a copy of the component starts it afresh, as a new instance would, instead of
// sharing or duplicating it. Otherwise it is the T it wraps.
template <class T>
class FreshOnCopy : public T {
public:
    FreshOnCopy() = default;
    FreshOnCopy(const FreshOnCopy&) : T() {}
    FreshOnCopy& operator=(const FreshOnCopy&) { return *this; }
    using T::operator=;
};

} // namespace Platform
