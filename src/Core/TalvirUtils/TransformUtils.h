#pragma once

#include "Platform/Physics/Bounds.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Runtime/Vector3.h"
#include "Platform/Scene/Transform.h"

#include <concepts>
#include <string>

namespace VIDazedize::Utils {

namespace Detail {

// A UI layout box with the engine's edge offsets from its anchors.
template <class R>
concept RectOffsets = requires(R& rect, Platform::Vector2 value) {
    { rect.offsetMin() } -> std::convertible_to<Platform::Vector2>;
    { rect.offsetMax() } -> std::convertible_to<Platform::Vector2>;
    rect.SetOffsetMin(value);
    rect.SetOffsetMax(value);
};

} // namespace Detail

// Per-axis setters of position, rotation and scale, rect-transform edges, paths, re-centring and
// hierarchy keys. No state; main thread only.
class TransformUtils {
public:
    // ---- one coordinate of a vector; the rest of it is kept
    static void SetPositionX(Platform::Transform& transform, float x);
    static void SetPositionY(Platform::Transform& transform, float y);
    static void SetPositionZ(Platform::Transform& transform, float z);
    static void SetLocalPositionX(Platform::Transform& transform, float x);
    static void SetLocalPositionY(Platform::Transform& transform, float y);
    static void SetLocalPositionZ(Platform::Transform& transform, float z);
    static void SetLocalScaleX(Platform::Transform& transform, float x);
    static void SetLocalScaleY(Platform::Transform& transform, float y);
    static void SetLocalScaleZ(Platform::Transform& transform, float z);
    static void ShiftPositionX(Platform::Transform& transform, float offset);
    static void ShiftPositionY(Platform::Transform& transform, float offset);
    static void ShiftPositionZ(Platform::Transform& transform, float offset);
    // Euler angles in degrees, world then local.
    static void SetEulerAngleX(Platform::Transform& transform, float angle);
    static void SetEulerAngleY(Platform::Transform& transform, float angle);
    static void SetEulerAngleZ(Platform::Transform& transform, float angle);
    static void SetLocalEulerAngleX(Platform::Transform& transform, float angle);
    static void SetLocalEulerAngleY(Platform::Transform& transform, float angle);
    static void SetLocalEulerAngleZ(Platform::Transform& transform, float angle);
    static void ShiftEulerAngleX(Platform::Transform& transform, float offset);
    static void ShiftEulerAngleY(Platform::Transform& transform, float offset);
    static void ShiftEulerAngleZ(Platform::Transform& transform, float offset);
    static void ShiftLocalEulerAngleX(Platform::Transform& transform, float offset);
    static void ShiftLocalEulerAngleY(Platform::Transform& transform, float offset);
    static void ShiftLocalEulerAngleZ(Platform::Transform& transform, float offset);

    // ---- rect-transform edges: a positive value insets the box from its anchors
    template <Detail::RectOffsets R>
    static void SetLeft(R& rect, float left) {
        auto offset = rect.offsetMin();
        offset.x = left;
        rect.SetOffsetMin(offset);
    }
    template <Detail::RectOffsets R>
    static void SetBottom(R& rect, float bottom) {
        auto offset = rect.offsetMin();
        offset.y = bottom;
        rect.SetOffsetMin(offset);
    }
    template <Detail::RectOffsets R>
    static void SetRight(R& rect, float right) {
        auto offset = rect.offsetMax();
        offset.x = -right;
        rect.SetOffsetMax(offset);
    }
    template <Detail::RectOffsets R>
    static void SetTop(R& rect, float top) {
        auto offset = rect.offsetMax();
        offset.y = -top;
        rect.SetOffsetMax(offset);
    }
    template <Detail::RectOffsets R>
    static void SetBorder(R& rect, float border) {
        SetLeft(rect, border);
        SetRight(rect, border);
        SetTop(rect, border);
        SetBottom(rect, border);
    }

    // "/" followed by the names from the root down to the transform, joined by "/".
    static std::string FullPath(const Platform::Transform& transform);
    // The box around the renderers of the object and its active descendants: the first one's bounds
    // (enabled or not) grown by every further enabled one; the zero box when there are none.
    static Platform::Bounds GetBoundsWithChildren(const Platform::Transform& transform);
    // Moves the transform to local (0, 0, z) while every direct child keeps its world position; nothing
    // happens when local x and y are already exactly 0.
    static void ResetLocalPositionAndShiftChildren(Platform::Transform& transform);
    // The sibling indexes from the root down, each written with at least four digits: text order of two
    // keys is hierarchy order while indexes stay below 10000.
    static std::string CalculateHierarchyIndex(const Platform::Transform& transform);
};

} // namespace VIDazedize::Utils
