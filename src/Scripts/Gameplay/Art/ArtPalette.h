#pragma once

#include "Platform/Runtime/Color.h"

#include <algorithm>

namespace ZiBPlatform::Gameplay::Art {

// Shades of an element's colour, alpha kept.
inline Platform::Color Shade(Platform::Color c, float factor) {
    return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
            std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
}
inline Platform::Color Tint(Platform::Color c, float towardsWhite) {
    return {c.r + (1 - c.r) * towardsWhite, c.g + (1 - c.g) * towardsWhite, c.b + (1 - c.b) * towardsWhite,
            c.a};
}
// A fixed colour faded with the element.
inline Platform::Color Faded(Platform::Color c, float alpha) {
    return c.WithAlpha(c.a * alpha);
}

} // namespace ZiBPlatform::Gameplay::Art
