/*
 * Implements the parts of the 2D vector that need square roots, trigonometry, exceptions or text.
 * Operations work on copies and return new vectors; only Normalize and the non-const index
 * operator give a way to change one in place. MoveTowards and ClampMagnitude compare squared
 * lengths first, so their early returns cost no square root.
 */
#include "Platform/Runtime/Vector2.h"

#include "Platform/Runtime/Mathf.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Platform {

Vector2 Vector2::positiveInfinity() {
    return {Mathf::Infinity, Mathf::Infinity};
}
Vector2 Vector2::negativeInfinity() {
    return {Mathf::NegativeInfinity, Mathf::NegativeInfinity};
}

float Vector2::operator[](int index) const {
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    default:
        throw std::out_of_range("Invalid Vector2 index!");
    }
}

float& Vector2::operator[](int index) {
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    default:
        throw std::out_of_range("Invalid Vector2 index!");
    }
}

float Vector2::magnitude() const {
    return std::sqrt(x * x + y * y);
}

Vector2 Vector2::normalized() const {
    Vector2 v = *this;
    v.Normalize();
    return v;
}

void Vector2::Normalize() {
    float mag = magnitude();
    // Dividing by a tiny length would blow up rounding noise; a NaN length also fails this test
    // and yields zero.
    if (mag > kEpsilon) {
        *this /= mag;
    } else {
        *this = zero();
    }
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 toVector = target - current;
    float sqDist = toVector.sqrMagnitude();
    // The zero test keeps the division below from 0/0. A negative delta skips the arrival test and
    // moves away from the target.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    float dist = std::sqrt(sqDist);
    // From (0, 0) to (3, 4) with delta 2, the distance is 5 and the result (1.2, 1.6).
    return current + toVector / dist * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
    float sqrMag = vector.sqrMagnitude();
    if (sqrMag > maxLength * maxLength) {
        return vector / std::sqrt(sqrMag) * maxLength;
    }
    return vector;
}

Vector2 Vector2::Reflect(Vector2 direction, Vector2 normal) {
    // A true mirror image needs a unit normal: (1, -1) against (0, 1) gives factor 2 and (1, 1).
    float factor = -2.0f * Dot(normal, direction);
    return {factor * normal.x + direction.x, factor * normal.y + direction.y};
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) {
        return 0.0f;
    }
    // Rounding can push the cosine just past 1, where acos returns NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    float unsignedAngle = Angle(from, to);
    // The 2D cross product gives the side: (1, 0) to (0, 1) yields 1, hence +90.
    float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return unsignedAngle * sign;
}

std::string Vector2::ToString() const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f)", static_cast<double>(x), static_cast<double>(y));
    return buffer;
}

} // namespace Platform
