#pragma once

#include <string>

namespace Platform {

// An RGBA colour, each channel a float in 0..1 (not clamped on the way in, as in the engine).
// == is approximate like the vectors': the squared distance of the four channels below 1e-5 squared.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    // The engine's yellow is a warm one, not pure (1, 1, 0): 235/255 green, 4/255 blue.
    static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }

    // The same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const;

    // Interpolation of all four channels; t is clamped to 0..1.
    static Color Lerp(Color a, Color b, float t);
    static constexpr Color LerpUnclamped(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }

    // Six upper-case hex digits RRGGBB; each channel clamped to 0..1, scaled by 255 and rounded to the
    // nearest integer (ties to even, as the engine's 8-bit conversion does). Alpha is dropped.
    std::string ToHexRGB() const;
    // Eight digits RRGGBBAA, the same conversion applied to alpha as well.
    std::string ToHexRGBA() const;
    // "RGBA(r.rrr, g.ggg, b.bbb, a.aaa)" like the engine's default text.
    std::string ToString() const;
};

constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
// Channel-wise product (tinting).
constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(Color x, float f) {
    return {x.r * f, x.g * f, x.b * f, x.a * f};
}
constexpr Color operator*(float f, Color x) {
    return {x.r * f, x.g * f, x.b * f, x.a * f};
}
constexpr Color operator/(Color x, float f) {
    return {x.r / f, x.g / f, x.b / f, x.a / f};
}

constexpr bool operator==(Color x, Color y) {
    float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
    return dr * dr + dg * dg + db * db + da * da < 0.00001f * 0.00001f;
}
constexpr bool operator!=(Color x, Color y) {
    return !(x == y);
}

} // namespace Platform
