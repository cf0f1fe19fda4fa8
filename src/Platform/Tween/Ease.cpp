#include "Platform/Tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Platform {

float Evaluate(Ease ease, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    constexpr float s = 1.70158f;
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
    }
    return t;
}

} // namespace Platform
