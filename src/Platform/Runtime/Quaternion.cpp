/*
 * Builds, combines, interpolates and reads back rotations held as four floats. Euler, AngleAxis,
 * LookRotation and FromToRotation make unit quaternions, the operators compose them and turn
 * vectors, and eulerAngles and ToAngleAxis convert back to degrees. Trigonometry runs in double
 * and is narrowed to float at the end. Degenerate input such as a zero axis or a zero-length
 * quaternion mostly falls back to identity instead of dividing by zero. The clamped Slerp and Lerp
 * forward to their unclamped forms, and RotateTowards is built on Angle and SlerpUnclamped.
 */
#include "Platform/Runtime/Quaternion.h"

#include "Platform/Runtime/Mathf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Platform {

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

// Folds an angle into 0..360; values a hair below 360 become 0 so identity reads as (0, 0, 0).
float PositiveDegrees(double degrees) {
    double a = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its dividend: -90 stays -90 here and becomes 270.
    if (a < 0.0) {
        a += 360.0;
    }
    if (a > 360.0 - 1e-4) {
        a = 0.0;
    }
    return static_cast<float>(a);
}

// The quaternion of a rotation matrix given by its elements (row, column).
Quaternion FromMatrix(double m00, double m01, double m02, double m10, double m11, double m12, double m20,
                      double m21, double m22) {
    double x, y, z, w;
    double trace = m00 + m11 + m22;
    // Each branch takes the square root for a component that is large in that case and divides by
    // s, four times that component, so s stays well away from zero. A half turn about x has m00 =
    // 1 and m11 = m22 = -1: the trace is -1, the second branch gets s = 4, and the result is x =
    // 1, w = 0.
    if (trace > 0.0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        w = 0.25 * s;
        x = (m21 - m12) / s;
        y = (m02 - m20) / s;
        z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        w = (m21 - m12) / s;
        x = 0.25 * s;
        y = (m01 + m10) / s;
        z = (m02 + m20) / s;
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        w = (m02 - m20) / s;
        x = (m01 + m10) / s;
        y = 0.25 * s;
        z = (m12 + m21) / s;
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        w = (m10 - m01) / s;
        x = (m02 + m20) / s;
        y = (m12 + m21) / s;
        z = 0.25 * s;
    }
    return Quaternion(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z),
                      static_cast<float>(w))
        .normalized();
}

} // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // A quaternion stores the sine and cosine of half the angle. Euler(0, 90, 0) has hy at 45
    // degrees and gives (0, 0.7071, 0, 0.7071).
    double hx = x * kDegToRad * 0.5;
    double hy = y * kDegToRad * 0.5;
    double hz = z * kDegToRad * 0.5;
    double sx = std::sin(hx), cx = std::cos(hx);
    double sy = std::sin(hy), cy = std::cos(hy);
    double sz = std::sin(hz), cz = std::cos(hz);
    // Ry * Rx * Rz written out.
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    double ax = axis.x, ay = axis.y, az = axis.z;
    double length = std::sqrt(ax * ax + ay * ay + az * az);
    if (length < 1e-12) {
        return identity();
    }
    double half = angle * kDegToRad * 0.5;
    // Dividing by length here normalizes the axis in the same step: 180 degrees about (0, 2, 0)
    // gives s = 0.5 and y = 1.
    double s = std::sin(half) / length;
    return {static_cast<float>(ax * s), static_cast<float>(ay * s), static_cast<float>(az * s),
            static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero()) {
        return identity();
    }
    Vector3 r = Vector3::Cross(upwards, f).normalized();
    if (r == Vector3::zero()) {
        // upwards is parallel to forward: any roll will do.
        return FromToRotation(Vector3::forward(), f);
    }
    // f and r are perpendicular unit vectors, so u needs no normalizing. The three become the
    // columns of the matrix: the images of the x, y and z axes.
    Vector3 u = Vector3::Cross(f, r);
    return FromMatrix(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
    Vector3 from = fromDirection.normalized();
    Vector3 to = toDirection.normalized();
    if (from == Vector3::zero() || to == Vector3::zero()) {
        return identity();
    }
    float dot = Vector3::Dot(from, to);
    // Directions less than about 0.08 degrees apart count as equal.
    if (dot >= 1.0f - kEpsilon) {
        return identity();
    }
    // For opposite directions the cross product and 1 + dot both vanish, so the general formula
    // below has no axis to offer. An axis perpendicular to from serves; if from lies along
    // right(), that cross product vanishes too and up() takes its place.
    if (dot <= -1.0f + kEpsilon) {
        Vector3 axis = Vector3::Cross(Vector3::right(), from);
        if (axis.sqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(Vector3::up(), from);
        }
        return AngleAxis(180.0f, axis);
    }
    Vector3 axis = Vector3::Cross(from, to);
    // The cross product has length sin(a) and w is 1 + cos(a). Both are the half-angle values
    // times 2 cos(a / 2), which normalizing removes, so no trigonometric call is needed.
    return Quaternion(axis.x, axis.y, axis.z, 1.0f + dot).normalized();
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    // In the matrix Ry * Rx * Rz, m12 is -sin(x), while m02 and m22 are sin(y) and cos(y), each
    // times cos(x). The root is not negative, so x comes out within -90..90 before it is folded: a
    // pitch of -30 reads as 330.
    double cosX = std::sqrt(m02 * m02 + m22 * m22);
    double ex = std::atan2(-m12, cosX);
    double ey, ez;
    if (cosX > 1e-6) {
        double m10 = 2.0 * (qx * qy + qw * qz);
        double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis, so z is taken as 0.
        double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        double m20 = 2.0 * (qx * qz - qw * qy);
        // Only the combined turn can be recovered here: Euler(90, 30, 10) is the same rotation as
        // Euler(90, 20, 0).
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    return {PositiveDegrees(ex * kRadToDeg), PositiveDegrees(ey * kRadToDeg),
            PositiveDegrees(ez * kRadToDeg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = normalized();
    // Rounding can leave w slightly outside -1..1, where acos gives NaN. A negative w yields an
    // angle above 180, up to 360.
    double cw = std::clamp(static_cast<double>(q.w), -1.0, 1.0);
    angle = static_cast<float>(2.0 * std::acos(cw) * kRadToDeg);
    double s = std::sqrt(1.0 - cw * cw);
    // With almost no sine the axis is undefined, so a fixed one is reported.
    if (s < 1e-6) {
        axis = Vector3::right();
    } else {
        axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s));
    }
}

Quaternion Quaternion::normalized() const {
    Quaternion q = *this;
    q.Normalize();
    return q;
}

void Quaternion::Normalize() {
    float mag = std::sqrt(Dot(*this, *this));
    if (mag < Mathf::Epsilon) {
        *this = identity();
        return;
    }
    x /= mag;
    y /= mag;
    z /= mag;
    w /= mag;
}

Quaternion Quaternion::Inverse(Quaternion rotation) {
    float sqr = Dot(rotation, rotation);
    if (sqr < Mathf::Epsilon) {
        return identity();
    }
    // Dividing by the squared length makes this the true inverse for non-unit input too: (0, 0, 0,
    // 2) gives w = 0.5.
    return {-rotation.x / sqr, -rotation.y / sqr, -rotation.z / sqr, rotation.w / sqr};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value makes q and -q count as one rotation and keeps the angle within 180; the
    // cap protects acos from rounding. Rotations under about 0.16 degrees apart measure as exactly
    // 0.
    float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
    return dot > 1.0f - kEpsilon ? 0.0f : static_cast<float>(std::acos(dot) * 2.0 * kRadToDeg);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double cosTheta = Dot(a, b);
    double sign = 1.0;
    // A negative dot means b lies on the longer arc, so its weight is negated below. At t = 1 the
    // result is then -b, the same rotation as b but unequal to it under ==.
    if (cosTheta < 0.0) {
        cosTheta = -cosTheta;
        sign = -1.0;
    }
    double wa, wb;
    // sin(theta) nears zero for close rotations, so below about 3.6 degrees apart linear weights
    // replace the division.
    if (cosTheta > 0.9995) {
        wa = 1.0 - t;
        wb = t;
    } else {
        double theta = std::acos(cosTheta);
        double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    wb *= sign;
    return Quaternion(static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
                      static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w))
        .normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float wa = 1.0f - t;
    float wb = t * sign;
    return Quaternion(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w)
        .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Avoids dividing by zero below. A negative maxDegreesDelta gives a negative t, which turns
    // away from to.
    if (angle == 0.0f) {
        return to;
    }
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

std::string Quaternion::ToString() const {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "(%.5f, %.5f, %.5f, %.5f)", static_cast<double>(x),
                  static_cast<double>(y), static_cast<double>(z), static_cast<double>(w));
    return buffer;
}

Quaternion operator*(Quaternion a, Quaternion b) {
    // The result is not normalized, so rounding errors in its length build up over long chains of
    // products.
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion rotation, Vector3 point) {
    // v' = v + w t + q x t with t = 2 (q x v), q the vector part.
    Vector3 q(rotation.x, rotation.y, rotation.z);
    // Holds for a unit rotation only; nothing here normalizes it. Turning (0, 0, 1) by (0, 0.7071,
    // 0, 0.7071) gives t = (1.4142, 0, 0) and the result (1, 0, 0).
    Vector3 t = Vector3::Cross(q, point) * 2.0f;
    return point + t * rotation.w + Vector3::Cross(q, t);
}

} // namespace Platform
