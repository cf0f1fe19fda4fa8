#pragma once

#include "Platform/Runtime/Vector3.h"

namespace Platform {

// An axis-aligned box in world units: a centre and the half sizes (extents) along x, y and z.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
};

} // namespace Platform
