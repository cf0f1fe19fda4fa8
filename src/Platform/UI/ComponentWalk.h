#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/Scene/SceneObject.h"

#include <memory>
#include <type_traits>

namespace Platform::UI::Detail {

// Calls visit(T&) for each component of the object of type T (or implementing T), in order, reading the
// object's own list in place: the layout pass runs every frame and copies no list. A visit answering false
// stops the walk. Each component is held for its visit; the visits must not add components to the object.
// Main thread only.
template <class T, class Visit>
void ForEachComponent(const SceneObject& object, Visit&& visit) {
    struct Walk {
        const SceneObject* object;
        std::remove_reference_t<Visit>* visit;
    } walk{&object, &visit};
    // The object's own components come first; the first one of a parent ends the walk.
    object.VisitInParents(
        true,
        [](const std::shared_ptr<Component>& component, void* context) {
            auto& w = *static_cast<Walk*>(context);
            const std::shared_ptr<Component> held = component;
            if (&held->gameObject() != w.object) {
                return true;
            }
            auto* typed = dynamic_cast<T*>(held.get());
            if (!typed) {
                return false;
            }
            if constexpr (std::is_same_v<decltype((*w.visit)(*typed)), bool>) {
                return !(*w.visit)(*typed);
            } else {
                (*w.visit)(*typed);
                return false;
            }
        },
        &walk);
}

} // namespace Platform::UI::Detail
