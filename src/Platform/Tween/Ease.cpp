/*
 * Maps a time fraction to an eased fraction with a closed formula for each curve. Evaluate first
 * settles everything at or beyond the ends, so an ordinary number reaches the formulas only
 * between 0 and 1. The three bounce curves share OutBounce, mirrored or halved; apart from
 * InOutSine, the InOut curves join two halves that meet at 0.5.
 */
#include "Platform/Tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Platform {

namespace {

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    // Four arcs of one parabola; each later one is shifted to its centre and lifted so that it
    // meets its neighbour at 1. The second is centred on 1.5 / 2.75 with its low point at 0.75,
    // and at either edge 7.5625 * (0.5 / 2.75)^2 adds the missing 0.25.
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

} // namespace

float Evaluate(Ease ease, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    constexpr float s = 1.70158f;
    constexpr float period = 0.3f;
    // Fixed ends matter to curves that only come near them: InExpo would give 2^-10, about 0.001,
    // at 0. They also keep the square roots of the Circ curves off negative numbers.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * pi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * pi / 2.0f);
    case Ease::InOutSine:
        return -0.5f * (std::cos(pi * t) - 1.0f);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return -t * (t - 2.0f);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case Ease::InOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : (t - 1.0f) * (2.0f * t - 2.0f) * (2.0f * t - 2.0f) + 1.0f;
    case Ease::InBack:
        // Negative while t is below s / (s + 1), about 0.63: at 0.5 it is 0.25 * (1.35079 -
        // 1.70158), about -0.088.
        return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
        float u = t - 1.0f;
        return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
        float s2 = s * 1.525f;
        float u = t * 2.0f;
        if (u < 1.0f) {
            return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
        }
        u -= 2.0f;
        return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
    }
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart: {
        float u = t - 1.0f;
        return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
        if (t < 0.5f) {
            return 8.0f * t * t * t * t;
        }
        float u = t - 1.0f;
        return 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint: {
        float u = t - 1.0f;
        return u * u * u * u * u + 1.0f;
    }
    case Ease::InOutQuint: {
        if (t < 0.5f) {
            return 16.0f * t * t * t * t * t;
        }
        float u = 2.0f * t - 2.0f;
        return 0.5f * u * u * u * u * u + 1.0f;
    }
    case Ease::InExpo:
        return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                        : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: {
        float u = t - 1.0f;
        return std::sqrt(1.0f - u * u);
    }
    case Ease::InOutCirc: {
        if (t < 0.5f) {
            return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
        }
        float u = 2.0f * t - 2.0f;
        return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
    }
    case Ease::InElastic: {
        // The quarter-period shift puts the sine at -1 when u is 0, so the curve arrives at 1 as t
        // does.
        float u = t - 1.0f;
        return -std::pow(2.0f, 10.0f * u) * std::sin((u - period / 4.0f) * (2.0f * pi) / period);
    }
    case Ease::OutElastic:
        return std::pow(2.0f, -10.0f * t) * std::sin((t - period / 4.0f) * (2.0f * pi) / period) + 1.0f;
    case Ease::InOutElastic: {
        constexpr float p = period * 1.5f;
        // u runs -1..1, and both halves give 0.5 at u = 0.
        float u = 2.0f * t - 1.0f;
        if (u < 0.0f) {
            return -0.5f * std::pow(2.0f, 10.0f * u) * std::sin((u - p / 4.0f) * (2.0f * pi) / p);
        }
        return 0.5f * std::pow(2.0f, -10.0f * u) * std::sin((u - p / 4.0f) * (2.0f * pi) / p) + 1.0f;
    }
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // Each half is a whole bounce squeezed into half the time and height: at 0.25 it is 0.5 *
        // (1 - OutBounce(0.5)), or 0.5 * (1 - 0.765625), about 0.117.
        return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                        : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only by a value that is no Ease enumerator; it plays as Linear.
    return t;
}

} // namespace Platform
