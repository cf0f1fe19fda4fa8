#pragma once

#include "Platform/Runtime/Rect.h"
#include "Platform/Runtime/Vector2.h"

#include <memory>
#include <string>

namespace Platform {
class Camera;
class SceneObject;
} // namespace Platform
namespace Platform::UI {
class RectTransform;
class ScrollRect;
} // namespace Platform::UI

namespace ZiBPlatform::UI::Utils {

// Shows or hides the object when there is one that is not destroyed; nothing otherwise. For the optional
// parts of a template, which a smaller template may lack. Main thread only.
void SetActiveIfPresent(const std::shared_ptr<Platform::SceneObject>& object, bool active);
void SetActiveIfPresent(const std::weak_ptr<Platform::SceneObject>& object, bool active);

// Small static helpers that make the UI fit the device and its content. Stateless; main thread only, as
// they read and move UI components.
class Tools {
public:
    // mapValue's place between originalValues.x and .y (clamped to 0..1; 0 when they are equal), carried
    // over to newValues.
    static float Remap(Platform::Vector2 originalValues, Platform::Vector2 newValues, float mapValue);
    // (duration / currEnd, clamped to 0..1; 0 when currEnd is 0) × newEnd.
    static float Remap(float currEnd, float newEnd, float duration);
    // The safe area is narrower than 9:16.
    static bool UsingPhone();
    // Moves the scroll content so that the child sits at the scroll view's origin, on the axes it scrolls.
    static void SnapScroll(Platform::UI::ScrollRect& scrollView,
                           Platform::UI::RectTransform& childToHighlight);
    // The screen rectangle the UI rectangle covers through the camera; cutDecimals truncates each corner.
    static Platform::Rect RectTransformToScreenSpace(const Platform::UI::RectTransform& transform,
                                                     const Platform::Camera& cam, bool cutDecimals);
    // Where targetElement is, in the local space of movingElement's parent (for fly-ups towards it).
    static Platform::Vector2 GetTargetUIElementPosition(const Platform::UI::RectTransform& targetElement,
                                                        const Platform::UI::RectTransform& movingElement);
    // One character of timeString into each text label under parent (its own included), in order; nothing
    // when there are fewer labels than characters.
    static void SetCounterObject(Platform::SceneObject& parent, const std::string& timeString);
    // Sets the border scale of the object's sliced image so that its end caps keep their proportions at the
    // object's actual height (horizontal slices) or width (vertical ones). A simple image, or one whose
    // sprite size is not known, is left alone.
    static void ScaleSlicesDynamically(Platform::SceneObject& button, bool vertical);
    // The pixels-per-unit multiplier that formula gives: the sprite's pixels across the slices' thickness,
    // over its pixels per unit / 100, over the element's extent on that axis.
    static float SliceMultiplier(float spritePixels, float pixelsPerUnit, float extent);
};

} // namespace ZiBPlatform::UI::Utils
