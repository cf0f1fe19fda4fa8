/*
 * Implements the rounding, wrapping and angle helpers; the angle methods build on Repeat.
 */
#include "Platform/Runtime/Mathf.h"

namespace Platform {

float Mathf::Round(float f) {
    // Ties go to the even neighbour; nearbyint honours the default (nearest-even) rounding mode.
    return std::nearbyint(f);
}

int Mathf::ToInt(float whole) {
    // 2^31 is exactly representable; everything below it converts without overflow.
    if (!(whole < 2147483648.0f)) {
        return std::isnan(whole) ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    if (whole < -2147483648.0f) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(whole);
}

float Mathf::Repeat(float t, float length) {
    // floor rounds down for negative t too: -30 with length 360 gives -30 + 360 = 330. Clamp trims
    // rounding error at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // More than half a turn goes the other way: 10 to 350 is 340, so -20.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return a + delta * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    // Aims at current + delta, not target, to take the short way: 350 towards 10 by 5 gives 355.
    return MoveTowards(current, current + delta, maxDelta);
}

} // namespace Platform
