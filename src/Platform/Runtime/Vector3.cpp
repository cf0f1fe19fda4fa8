/*
 * Implements the 3D vector's lengths, bounded moves, projections, angles and text. Projection onto
 * a plane is built on projection onto a vector, and the signed angle on the unsigned one, so a
 * change to either base carries over. Near-zero inputs are caught before the divisions in
 * Normalize, Project and Angle, which then return zero.
 */
#include "Platform/Runtime/Vector3.h"

#include "Platform/Runtime/Mathf.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Platform {

Vector3 Vector3::positiveInfinity() {
    return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
}
Vector3 Vector3::negativeInfinity() {
    return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
}

float Vector3::operator[](int index) const {
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    default:
        throw std::out_of_range("Invalid Vector3 index!");
    }
}

float& Vector3::operator[](int index) {
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    default:
        throw std::out_of_range("Invalid Vector3 index!");
    }
}

float Vector3::magnitude() const {
    return std::sqrt(x * x + y * y + z * z);
}

Vector3 Vector3::normalized() const {
    Vector3 v = *this;
    v.Normalize();
    return v;
}

void Vector3::Normalize() {
    float mag = magnitude();
    if (mag > kEpsilon) {
        *this /= mag;
    } else {
        *this = zero();
    }
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 toVector = target - current;
    float sqDist = toVector.sqrMagnitude();
    // Covers arrival and overshoot, so repeated calls end exactly on the target; equal points must
    // return here, before the division by distance.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    float dist = std::sqrt(sqDist);
    return current + toVector / dist * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
    float sqrMag = vector.sqrMagnitude();
    if (sqrMag > maxLength * maxLength) {
        // (0, 3, 4) limited to 2 has squared length 25 against 4, so it becomes (0, 1.2, 1.6),
        // keeping its direction.
        return vector / std::sqrt(sqrMag) * maxLength;
    }
    return vector;
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
    float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) {
        return zero();
    }
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) scales by 6/4 and gives (3, 0, 0).
    return onNormal * (Dot(vector, onNormal) / sqrMag);
}

Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
    // Removes the part along the normal, leaving (0, 4, 0) of (3, 4, 0) for normal (2, 0, 0). A
    // near-zero normal leaves the vector unchanged, as Project then returns zero.
    return vector - Project(vector, planeNormal);
}

Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
    // Unlike Project, this does not divide by the normal's length, so a unit normal is expected.
    return normal * (-2.0f * Dot(normal, direction)) + direction;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) {
        return 0.0f;
    }
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float unsignedAngle = Angle(from, to);
    // The axis decides only the sign, not the size: right to up is +90 about forward and -90 about
    // back.
    float sign = Mathf::Sign(Dot(axis, Cross(from, to)));
    return unsignedAngle * sign;
}

std::string Vector3::ToString() const {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", static_cast<double>(x), static_cast<double>(y),
                  static_cast<double>(z));
    return buffer;
}

} // namespace Platform
