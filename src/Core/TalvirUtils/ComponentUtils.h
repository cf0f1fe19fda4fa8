#pragma once

#include "Core/TalvirUtils/SceneObjectUtils.h"
#include "Platform/Scene/Component.h"

#include <memory>

namespace VIDazedize::Utils {

// The component helpers of SceneObjectUtils, taken from a component: they act on its object.
class ComponentUtils {
public:
    // The component's rect transform; null when its object has none.
    static std::shared_ptr<Platform::UI::RectTransform> RectTransform(const Platform::Component& component) {
        return SceneObjectUtils::RectTransform(component.gameObject());
    }
    template <class T>
    static std::shared_ptr<T> AddComponentIfNotExists(const Platform::Component& component) {
        return SceneObjectUtils::AddComponentIfNotExists<T>(component.gameObject());
    }
    // A new T on the component's object; throws InvalidOperationException when it already has one.
    template <class T>
    static std::shared_ptr<T> AddUniqueComponent(const Platform::Component& component) {
        return SceneObjectUtils::AddUniqueComponent<T>(component.gameObject());
    }
};

} // namespace VIDazedize::Utils
