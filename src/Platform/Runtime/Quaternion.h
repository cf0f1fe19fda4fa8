#pragma once

#include "Platform/Runtime/Vector3.h"

#include <string>

namespace Platform {

// A rotation with the engine's conventions: Euler angles in degrees, applied z first, then x, then y
// (Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward)); a * b rotates by b
// first, then by a. == is the engine's: Dot(a, b) > 1 - 1e-6, so q and -q compare unequal even though
// they rotate alike (Angle treats them as the same).
struct Quaternion {
    static constexpr float kEpsilon = 0.000001f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // A rotation of angle degrees around axis (which need not be normalized); identity for a zero axis.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // The rotation that turns forward() to forward and keeps up() as close to upwards as it can.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
    static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);

    // Euler angles in degrees, each in 0..360 (a hair below 0 stays as it is, like the engine).
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 euler) { *this = Euler(euler); }
    void ToAngleAxis(float& angle, Vector3& axis) const;

    Quaternion normalized() const;
    void Normalize();

    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quaternion Inverse(Quaternion rotation);
    // The angle in degrees (0..180) between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    // Spherical interpolation along the shorter arc; t is clamped to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalized linear interpolation along the shorter arc; t is clamped to 0..1.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // from turned towards to by at most maxDegreesDelta degrees (never past to).
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    std::string ToString() const;
};

// Composition: lhs * rhs rotates by rhs, then by lhs.
Quaternion operator*(Quaternion lhs, Quaternion rhs);
// point rotated by rotation.
Vector3 operator*(Quaternion rotation, Vector3 point);

inline bool operator==(Quaternion a, Quaternion b) {
    return Quaternion::Dot(a, b) > 1.0f - Quaternion::kEpsilon;
}
inline bool operator!=(Quaternion a, Quaternion b) {
    return !(a == b);
}

} // namespace Platform
