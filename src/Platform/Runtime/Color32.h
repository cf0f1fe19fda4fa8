#pragma once

#include "Platform/Runtime/Color.h"

#include <cmath>
#include <cstdint>

namespace Platform {

// An RGBA colour of four bytes.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}

    bool operator==(const Color32&) const = default;

    // Each byte / 255.
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    // Each channel clamped to 0..1, scaled by 255 and rounded (ties to even, like the engine's conversion).
    static Color32 FromColor(Color c) {
        auto byte = [](float v) {
            float clamped = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
            return static_cast<std::uint8_t>(std::nearbyint(clamped * 255.0f));
        };
        return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
};

} // namespace Platform
