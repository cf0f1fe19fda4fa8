/*
 * Fixes the numeric conventions of the vector, quaternion, colour and Mathf types with worked
 * values. Angles are in degrees, x points right, y up and z forward, and a quarter turn about up
 * takes forward to right. The == of vectors and colours already allows a small error, so EXPECT_EQ
 * on them is not a bitwise check. Results that pass through trigonometry use ExpectNear for
 * components or ExpectSameRotation for the angle between two rotations, each with its own margin.
 */
#include "Platform/Runtime/Color.h"
#include "Platform/Runtime/Mathf.h"
#include "Platform/Runtime/Quaternion.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Runtime/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace Platform;

namespace {

// Checks each component separately, with a default margin ten times the 1e-5 distance that ==
// allows, because rotations in float lose some digits.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation, whichever of q and -q it is written as.
void ExpectSameRotation(Quaternion actual, Quaternion expected, float degrees = 0.01f) {
    // == would not do here, since it tells q from -q.
    EXPECT_LT(Quaternion::Angle(actual, expected), degrees)
        << actual.ToString() << " vs " << expected.ToString();
}

// ---- Vector2 ----

TEST(Vector2Test, EqualityIsSquaredDistanceBelowTenToTheMinusFive) {
    struct Case {
        Vector2 a, b;
        bool equal;
    };
    // The rows fit a distance bound of 1e-5, or 1e-10 squared: 0.5e-5 squared is 0.25e-10 and
    // passes, while 0.8e-5 on both axes gives 1.28e-10 and fails. The last row shows that the
    // bound does not grow with the size of the components.
    for (const Case& c : {
             Case{{1, 2}, {1, 2}, true},
             Case{{0, 0}, {0.5e-5f, 0}, true},
             Case{{0, 0}, {2e-5f, 0}, false},
             // Each component is within 1e-5 but the distance is not.
             Case{{0, 0}, {0.8e-5f, 0.8e-5f}, false},
             Case{{100, 100}, {100, 100.00002f}, false},
         }) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.ToString() << " " << c.b.ToString();
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

TEST(Vector2Test, ArithmeticAndIndexing) {
    // Components 3 and 4 give a magnitude of exactly 5, which keeps the expected values below
    // simple.
    Vector2 v(3, 4);
    EXPECT_EQ(v + Vector2(1, 1), Vector2(4, 5));
    EXPECT_EQ(v - Vector2(1, 1), Vector2(2, 3));
    EXPECT_EQ(-v, Vector2(-3, -4));
    EXPECT_EQ(v * 2.0f, Vector2(6, 8));
    EXPECT_EQ(2.0f * v, Vector2(6, 8));
    EXPECT_EQ(v / 2.0f, Vector2(1.5f, 2));
    // Vector times vector works by component: 3 * 2 and 4 * 3.
    EXPECT_EQ(v * Vector2(2, 3), Vector2(6, 12));
    EXPECT_EQ(v[0], 3);
    EXPECT_EQ(v[1], 4);
    EXPECT_THROW((void)v[2], std::out_of_range);
    EXPECT_FLOAT_EQ(v.magnitude(), 5);
    EXPECT_FLOAT_EQ(v.sqrMagnitude(), 25);
    EXPECT_FLOAT_EQ(Vector2::Dot(v, Vector2(1, -1)), -1);
    EXPECT_FLOAT_EQ(Vector2::Distance(v, Vector2::zero()), 5);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());
    // Reflect reverses the part along the normal: the dot product with up is -1, so (1, -1) + 2 *
    // up is (1, 1).
    EXPECT_EQ(Vector2::Reflect(Vector2(1, -1), Vector2::up()), Vector2(1, 1));
}

TEST(Vector2Test, NormalizeGivesAUnitVectorOrZeroForTinyOnes) {
    EXPECT_EQ(Vector2(3, 4).normalized(), Vector2(0.6f, 0.8f));
    // Dividing by the length would give (1, 0); a vector this short is treated as having no
    // direction and becomes zero.
    EXPECT_EQ(Vector2(1e-6f, 0).normalized(), Vector2::zero());
    Vector2 v(0, -7);
    // Normalize changes the vector in place, while normalized() above returns the result.
    v.Normalize();
    EXPECT_EQ(v, Vector2::down());
}

TEST(Vector2Test, LerpMoveTowardsAndClampMagnitude) {
    // Lerp clamps t to 0..1, so t = 2 stops at the end point, whereas LerpUnclamped goes on to
    // twice (10, 20).
    EXPECT_EQ(Vector2::Lerp({0, 0}, {10, 20}, 0.25f), Vector2(2.5f, 5));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {10, 20}, 2.0f), Vector2(10, 20));
    EXPECT_EQ(Vector2::LerpUnclamped({0, 0}, {10, 20}, 2.0f), Vector2(20, 40));

    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {10, 0}, 3), Vector2(3, 0));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {10, 0}, 30), Vector2(10, 0));
    // A negative step moves away from the target, so -3 from the origin lands on the far side at
    // -3.
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {10, 0}, -3), Vector2(-3, 0));

    // (30, 40) has length 50 and is scaled by 5 / 50; the next vector has length 0.5, already
    // within the limit, and is kept.
    EXPECT_EQ(Vector2::ClampMagnitude({30, 40}, 5), Vector2(3, 4));
    EXPECT_EQ(Vector2::ClampMagnitude({0.3f, 0.4f}, 5), Vector2(0.3f, 0.4f));
}

TEST(Vector2Test, AngleAndSignedAngle) {
    struct Case {
        Vector2 from, to;
        float angle, signedAngle;
    };
    // The signed angle is positive from x towards y, so swapping the inputs turns 90 into -90.
    // Opposite vectors have no turning sense and give +180, and a zero vector gives 0 rather than
    // NaN.
    for (const Case& c : {
             Case{{1, 0}, {0, 1}, 90, 90},
             Case{{0, 1}, {1, 0}, 90, -90},
             Case{{1, 0}, {1, 1}, 45, 45},
             Case{{1, 0}, {-1, 0}, 180, 180},
             Case{{2, 0}, {5, 0}, 0, 0},
             Case{{0, 0}, {1, 0}, 0, 0},
         }) {
        EXPECT_NEAR(Vector2::Angle(c.from, c.to), c.angle, 1e-3f) << c.from.ToString() << c.to.ToString();
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.signedAngle, 1e-3f)
            << c.from.ToString() << c.to.ToString();
    }
}

// ---- Vector3 ----

TEST(Vector3Test, ConvertsToAndFromVector2LikeTheEngine) {
    // Both conversions are implicit: widening sets z to 0, and narrowing drops z without any
    // notice.
    Vector3 widened = Vector2(1, 2);
    EXPECT_EQ(widened, Vector3(1, 2, 0));
    Vector2 narrowed = Vector3(1, 2, 3);
    EXPECT_EQ(narrowed, Vector2(1, 2));
    EXPECT_EQ(Vector3(1, 2), Vector3(1, 2, 0));
}

TEST(Vector3Test, EqualityUsesTheDistanceOfAllThreeComponents) {
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000005f));
    // Each axis is within 1e-5, but the squares add up to 3 * 0.49e-10 = 1.47e-10, above the 1e-10
    // bound.
    EXPECT_FALSE(Vector3(0, 0, 0) == Vector3(0.7e-5f, 0.7e-5f, 0.7e-5f));
}

TEST(Vector3Test, CrossProjectReflectAndAngles) {
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::right()), Vector3::back());
    // The length of the second vector does not matter: dot 8 over squared length 4 is 2, and 2 *
    // (0, 2, 0) is (0, 4, 0).
    EXPECT_EQ(Vector3::Project({3, 4, 5}, {0, 2, 0}), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::up()), Vector3(3, 0, 5));
    // Projecting on a zero vector would divide 0 by 0, so it has to be answered separately with
    // zero.
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::zero()), Vector3::zero());
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up()), Vector3(1, 1, 0));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {4, 5, 6}), Vector3(4, 10, 18));
    EXPECT_NEAR(Vector3::Angle(Vector3::right(), Vector3::forward()), 90, 1e-3f);
    // The sign is taken about the given axis. A positive turn about up leads from forward to
    // right, so right to forward is -90, and reversing the axis flips the sign.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::right(), Vector3::forward(), Vector3::up()), -90, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::right(), Vector3::forward(), Vector3::down()), 90, 1e-3f);
}

TEST(Vector3Test, NormalizeMoveTowardsAndClampMagnitude) {
    EXPECT_EQ(Vector3(0, 3, 4).normalized(), Vector3(0, 0.6f, 0.8f));
    EXPECT_EQ(Vector3(0, 0, 1e-6f).normalized(), Vector3::zero());
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 4), Vector3(0, 0, 4));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 40), Vector3(0, 0, 10));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 30, 40}, 10), Vector3(0, 6, 8));
    // t = -1 is clamped to 0, which returns the start point.
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, -1), Vector3::zero());
}

// ---- Quaternion ----

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    // In a product the rightmost factor acts first, so the z turn is written last and the y turn
    // first. The inputs include a negative pitch, a yaw past 180 and a pitch of exactly 90.
    for (Vector3 e : {Vector3(30, 45, 60), Vector3(-70, 200, 15), Vector3(90, 10, -20)}) {
        Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) *
                              Quaternion::AngleAxis(e.x, Vector3::right()) *
                              Quaternion::AngleAxis(e.z, Vector3::forward());
        ExpectSameRotation(Quaternion::Euler(e), composed);
    }
}

TEST(QuaternionTest, RotatesVectorsLeftHandedLikeTheEngine) {
    struct Case {
        Quaternion rotation;
        Vector3 input, expected;
    };
    // Each turn is 90 degrees about a single axis, so the expected vector is again an axis, and a
    // wrong handedness would show as its opposite.
    for (const Case& c : {
             Case{Quaternion::AngleAxis(90, Vector3::up()), Vector3::forward(), Vector3::right()},
             Case{Quaternion::Euler(0, 0, 90), Vector3::right(), Vector3::up()},
             Case{Quaternion::Euler(90, 0, 0), Vector3::forward(), Vector3::down()},
             Case{Quaternion::Euler(0, 90, 0), Vector3::right(), Vector3::back()},
             Case{Quaternion::identity(), Vector3(1, 2, 3), Vector3(1, 2, 3)},
         }) {
        ExpectNear(c.rotation * c.input, c.expected);
    }
}

TEST(QuaternionTest, CompositionRotatesByTheRightOperandFirst) {
    Quaternion yaw = Quaternion::Euler(0, 90, 0);
    Quaternion roll = Quaternion::Euler(0, 0, 90);
    // roll takes right to up, which yaw leaves alone; the other way round right goes back, then stays.
    ExpectNear((yaw * roll) * Vector3::right(), Vector3::up());
    ExpectNear((roll * yaw) * Vector3::right(), Vector3::back());
    // Combining the quaternions first and applying them one after the other must give the same
    // vector.
    ExpectNear((yaw * roll) * Vector3::right(), yaw * (roll * Vector3::right()));
}

TEST(QuaternionTest, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vector3 input, expected;
    };
    // Results are brought into 0..360, so -10 reads as 350, 450 as 90 and 360 as 0. ExpectNear
    // does not wrap angles, so a rounding error just below 0 must not come back as almost 360.
    for (const Case& c : {
             Case{{0, 0, 0}, {0, 0, 0}},
             Case{{10, 20, 30}, {10, 20, 30}},
             Case{{-10, 0, 0}, {350, 0, 0}},
             Case{{0, -90, 0}, {0, 270, 0}},
             Case{{80, 170, -30}, {80, 170, 330}},
             Case{{0, 0, 360}, {0, 0, 0}},
             Case{{0, 450, 0}, {0, 90, 0}},
         }) {
        ExpectNear(Quaternion::Euler(c.input).eulerAngles(), c.expected, 2e-3f);
    }
    // Looking straight up or down the answer is one of many; it must still name the same rotation.
    for (Vector3 gimbal : {Vector3(90, 30, 0), Vector3(-90, 10, 40)}) {
        // The angles themselves are not compared here, only the rotation they rebuild. Small float
        // errors grow when angles are recovered close to a vertical pitch, hence the wider margin
        // of 0.05 degrees.
        Quaternion q = Quaternion::Euler(gimbal);
        ExpectSameRotation(Quaternion::Euler(q.eulerAngles()), q, 0.05f);
    }
}

TEST(QuaternionTest, InverseAndAngle) {
    // Turning on all three axes gives each component a part, so a wrong sign in Inverse cannot
    // hide behind a zero.
    Quaternion q = Quaternion::Euler(10, 70, -35);
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity());
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3));

    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(90, Vector3::up())), 90,
                1e-3f);
    // 270 degrees one way is 360 - 270 = 90 the other way, and Angle reports the shorter turn.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(270, Vector3::up())), 90,
                1e-2f);
    Quaternion negated(-q.x, -q.y, -q.z, -q.w);
    // The result must be exactly 0. A dot product one float step short of 1 would give about 0.04
    // degrees through 2 * acos, so nearly equal rotations cannot simply go through the arc cosine.
    EXPECT_EQ(Quaternion::Angle(q, negated), 0.0f);
    // The engine's == compares the raw dot product, so the negated form is not ==.
    EXPECT_FALSE(q == negated);
    EXPECT_TRUE(q == q);
}

TEST(QuaternionTest, AngleAxisWithADegenerateAxisIsIdentity) {
    // A zero axis has no direction to turn about, so the 45 degrees are ignored.
    EXPECT_TRUE(Quaternion::AngleAxis(45, Vector3::zero()) == Quaternion::identity());
    // The axis is normalized first, so its length of 5 does not change the size of the turn.
    ExpectSameRotation(Quaternion::AngleAxis(90, {0, 5, 0}), Quaternion::Euler(0, 90, 0));
    float angle = 0;
    Vector3 axis;
    // Both results come back through the reference arguments, and the axis returns with unit
    // length although it went in with length 2.
    Quaternion::AngleAxis(60, Vector3(0, 0, 2)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 60, 1e-3f);
    ExpectNear(axis, Vector3::forward());
}

TEST(QuaternionTest, SlerpAndLerpTakeTheShortArcAndClampT) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::AngleAxis(90, Vector3::up());
    // b and its negation are the same rotation, but a plain blend from a towards the negated form
    // would take the long arc of 270 degrees. Halfway would then be 135 degrees the other way
    // instead of 45.
    Quaternion negatedB(-b.x, -b.y, -b.z, -b.w);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::up()));
    ExpectSameRotation(Quaternion::Slerp(a, negatedB, 0.5f), Quaternion::AngleAxis(45, Vector3::up()));
    // t = 3 is clamped to 1 and gives b; the unclamped call with t = 2 goes on to 2 * 90 = 180
    // degrees.
    ExpectSameRotation(Quaternion::Slerp(a, b, 3.0f), b);
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::AngleAxis(180, Vector3::up()));
    Quaternion halfway = Quaternion::Lerp(a, negatedB, 0.5f);
    // Blending components shortens a quaternion, so a squared length of 1 shows that Lerp
    // normalizes its result. At t = 0.5 the blend is symmetric and therefore meets the same 45
    // degrees as Slerp.
    EXPECT_NEAR(Quaternion::Dot(halfway, halfway), 1.0f, 1e-5f);
    ExpectSameRotation(halfway, Quaternion::AngleAxis(45, Vector3::up()), 0.05f);
}

TEST(QuaternionTest, RotateTowardsStepsWithoutOvershooting) {
    Quaternion from = Quaternion::identity();
    Quaternion to = Quaternion::Euler(0, 0, 90);
    // A step of 30 out of 90 degrees leaves 60, and the step of 500 below stops at the target.
    Quaternion step = Quaternion::RotateTowards(from, to, 30);
    EXPECT_NEAR(Quaternion::Angle(from, step), 30, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(step, to), 60, 1e-2f);
    ExpectSameRotation(Quaternion::RotateTowards(from, to, 500), to);
}

TEST(QuaternionTest, LookAndFromToRotations) {
    ExpectSameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity());
    ExpectNear(Quaternion::LookRotation(Vector3::right()) * Vector3::forward(), Vector3::right());
    // The direction is not of unit length, so the result is compared with its normalized form.
    Quaternion look = Quaternion::LookRotation({1, 1, 0}, Vector3::up());
    ExpectNear(look * Vector3::forward(), Vector3(1, 1, 0).normalized());
    // The right axis stays level, so the look rotation adds no roll about the viewing direction.
    EXPECT_NEAR(Vector3::Dot(look * Vector3::right(), Vector3::up()), 0, 1e-4f);
    // A zero direction gives nothing to look along, so identity is returned.
    ExpectSameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());

    ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::right()) * Vector3::up(), Vector3::right());
    // Opposite vectors have a zero cross product and so no single turning axis. Any perpendicular
    // axis is correct, so only the place where up lands is checked, not the rotation itself.
    ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::down()) * Vector3::up(), Vector3::down());
    ExpectSameRotation(Quaternion::FromToRotation(Vector3::up(), Vector3::up()), Quaternion::identity());
}

// ---- Color ----

TEST(ColorTest, HexDigitsClampScaleAndRound) {
    struct Case {
        Color color;
        const char* rgb;
        const char* rgba;
    };
    // Channels are clamped to 0..1, multiplied by 255 and rounded: 0.5 gives 127.5, then 128,
    // which is 80 in hex. 1.2 clamps to FF and -0.3 to 00; 0.4 / 255 rounds down to 00 and 0.6 /
    // 255 up to 01. NaN fails every ordered comparison, so a clamp must still turn it into 00.
    for (const Case& c : {
             Case{Color::white(), "FFFFFF", "FFFFFFFF"},
             Case{Color::clear(), "000000", "00000000"},
             Case{Color::red(), "FF0000", "FF0000FF"},
             Case{Color(0.5f, 0.5f, 0.5f, 0.5f), "808080", "80808080"},
             Case{Color(1.2f, -0.3f, 0.2f, 2.0f), "FF0033", "FF0033FF"},
             // 0.25 * 255 = 63.75 rounds up, 0.1 * 255 = 25.5 (a hair above in float) rounds up too.
             Case{Color(0.25f, 0.1f, 0.9f, 0.0f), "401AE6", "401AE600"},
             Case{Color(1.0f / 255.0f, 0.4f / 255.0f, 0.6f / 255.0f, 1.0f), "010001", "010001FF"},
             Case{Color(std::numeric_limits<float>::quiet_NaN(), 0, 0, 1), "000000", "000000FF"},
         }) {
        EXPECT_EQ(c.color.ToHexRGB(), c.rgb) << c.color.ToString();
        EXPECT_EQ(c.color.ToHexRGBA(), c.rgba) << c.color.ToString();
    }
}

TEST(ColorTest, NamedColorsAreTheEngines) {
    // Yellow is not pure red plus green: its green is EB and its blue 04.
    EXPECT_EQ(Color::yellow().ToHexRGB(), "FFEB04");
    EXPECT_EQ(Color::gray(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::black().a, 1.0f);
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_EQ(Color::cyan(), Color(0, 1, 1));
    EXPECT_EQ(Color::magenta(), Color(1, 0, 1));
}

TEST(ColorTest, LerpAndArithmeticWorkOnAllFourChannels) {
    // Alpha is blended like the other channels and stays 1 here because both ends are opaque; from
    // clear it would start at 0.
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::clear(), Color::white(), 1.5f), Color::white());
    EXPECT_EQ(Color::LerpUnclamped(Color::clear(), Color(0.5f, 0.5f, 0.5f, 0.5f), 2), Color::white());
    // Colours multiply channel by channel, alpha included: 1 * 0.5 gives the last 0.5.
    EXPECT_EQ(Color(1, 0.5f, 0.5f, 1) * Color(0.5f, 0.5f, 1, 0.5f), Color(0.5f, 0.25f, 0.5f, 0.5f));
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::white().WithAlpha(0.25f), Color(1, 1, 1, 0.25f));
    // Alpha counts in ==: a difference of about 1e-6 still compares equal, and one of 1e-4 does
    // not.
    EXPECT_TRUE(Color(0.1f, 0.2f, 0.3f, 0.4f) == Color(0.1f, 0.2f, 0.3f, 0.400001f));
    EXPECT_FALSE(Color(0.1f, 0.2f, 0.3f, 0.4f) == Color(0.1f, 0.2f, 0.3f, 0.4001f));
}

// ---- Mathf ----

TEST(MathfTest, ClampLerpAndInverseLerp) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(10, 20, 1.5f), 20.0f);
    // Without the clamp, 10 + 1.5 * 10 is 25.
    EXPECT_EQ(Mathf::LerpUnclamped(10, 20, 1.5f), 25.0f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // (30 - 10) / 10 is 2, clamped to 1. The range may also run downwards, as (15 - 20) / (10 -
    // 20) = 0.5 shows, and an empty range gives 0 instead of dividing by zero.
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(20, 10, 15), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 7), 0.0f);
    // The short way from 350 to 10 is +20, so halfway is 360; the result is not wrapped back to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);
}

TEST(MathfTest, RoundingToIntSendsHalvesToEven) {
    struct Case {
        float value;
        int round, floor, ceil;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Floor goes towards minus
    // infinity, which takes -2.5 to -3, where a plain cast would give -2.
    for (const Case& c : {
             Case{2.5f, 2, 2, 3},
             Case{3.5f, 4, 3, 4},
             Case{-2.5f, -2, -3, -2},
             Case{2.4f, 2, 2, 3},
             Case{-0.6f, -1, -1, 0},
             Case{7.0f, 7, 7, 7},
         }) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
    }
    // Converting an out-of-range float or NaN to int is undefined in C++, so these need fixed
    // answers: the largest int for 1e20, and the smallest for minus infinity and for NaN.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::FloorToInt(-Mathf::Infinity), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), std::numeric_limits<int>::min());
}

TEST(MathfTest, RepeatPingPongAndDeltaAngle) {
    struct Case {
        float t, repeat3, pingPong3;
    };
    // Repeat wraps into 0..3, so -1 gives 2 where std::fmod would give -1. PingPong rises and
    // falls with a period of 6: 4 gives 6 - 4 = 2, and -1 wraps to 5 and gives 6 - 5 = 1.
    for (const Case& c : {
             Case{0, 0, 0},
             Case{2, 2, 2},
             Case{4, 1, 2},
             Case{7, 1, 1},
             Case{-1, 2, 1},
         }) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, 3), c.repeat3) << c.t;
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, 3), c.pingPong3) << c.t;
    }
    // 350 - 10 is 340, more than half a turn, so 360 is taken off to give -20. Exactly half a turn
    // stays +180, and 540 first loses a full turn.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180);
    // The step follows the short way up through 360, so 350 moves to 355 although the target is
    // the smaller number.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
}

TEST(MathfTest, MoveTowardsSmoothStepSignAndApproximately) {
    // The step is a size without direction; the target decides the sign, and a target nearer than
    // the step is reached exactly.
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 2, 3), 2.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    // The curve is t * t * (3 - 2 * t): 0.0625 * 2.5 is 0.15625, times 10. With t = 2 it is
    // clamped to the end value.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 2), 10.0f);
    // Zero counts as positive, so the result can be used as a factor without wiping out the other
    // operand.
    EXPECT_EQ(Mathf::Sign(0), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    // The margin scales with the values: 0.5 at a million is half a part in a million and passes,
    // while 1e-5 at 1 is ten parts and fails.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0000001f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    // Next to zero a purely relative margin would vanish, so the comparison also needs an absolute
    // minimum.
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180.0f, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::Rad2Deg * Mathf::PI, 180.0f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_TRUE(std::isinf(Mathf::Infinity));
}

} // namespace
