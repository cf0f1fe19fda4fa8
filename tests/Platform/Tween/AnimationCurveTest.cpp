/*
 * Checks curve evaluation against values worked out by hand, and the upkeep of the key list.
 * Between two keys the curve is a cubic Hermite segment built from their values, the left key's
 * out-tangent and the right key's in-tangent; outside the keys the nearest end value holds. One
 * parameterised test runs the table of curves, and two plain tests cover adding, removing and
 * hitting keys exactly.
 */
#include "Platform/Tween/AnimationCurve.h"

#include "Platform/Runtime/RangeExceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Platform::AnimationCurve;
using Platform::Keyframe;

// One row of the table: a curve, the time to sample and the value expected there. The name becomes
// part of the test's name, so it must be unique and made of letters, digits or underscores.
struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

class AnimationCurveEvaluate : public ::testing::TestWithParam<CurveCase> {};

TEST_P(AnimationCurveEvaluate, MatchesTheHermiteSegment) {
    const auto& c = GetParam();
    EXPECT_NEAR(c.expected, c.curve.Evaluate(c.time), 1e-5f);
}

const float kInfinity = std::numeric_limits<float>::infinity();
// Flat at both ends: the ease-in-out shape 3s^2 - 2s^3.
const AnimationCurve kFlat({{0, 0, 0, 0}, {1, 1, 0, 0}});

// Keys read as time, value, in-tangent, out-tangent. At the middle of a segment both values weigh
// 0.5 and the tangents, times the segment's length, weigh 0.125 and -0.125. ThreeKeysSecondSegment
// is thus 0.5 x 1 + 0.125 x 1 + 0.5 x 3 - 0.125 x 2 = 1.875. An infinite tangent on either side
// turns the segment into a step that holds the left value.
INSTANTIATE_TEST_SUITE_P(
    AnimationCurve, AnimationCurveEvaluate,
    ::testing::Values(
        CurveCase{"NoKeysIsZero", AnimationCurve(), 0.5f, 0.0f},
        CurveCase{"OneKeyEverywhere", AnimationCurve({{0.3f, 0.8f, 5, 5}}), 0.9f, 0.8f},
        CurveCase{"LinearMiddle", AnimationCurve::Linear(0, 0, 1, 1), 0.25f, 0.25f},
        CurveCase{"LinearOverAnyInterval", AnimationCurve::Linear(2, 1, 4, 5), 3.0f, 3.0f},
        CurveCase{"LinearFalling", AnimationCurve::Linear(0, 1, 1, 0), 0.75f, 0.25f},
        CurveCase{"HeldBeforeTheFirstKey", AnimationCurve::Linear(0, 0.2f, 1, 1), -1.0f, 0.2f},
        CurveCase{"HeldAfterTheLastKey", AnimationCurve::Linear(0, 0, 1, 0.6f), 7.0f, 0.6f},
        CurveCase{"LinearEqualTimesIsFlat", AnimationCurve::Linear(1, 0.4f, 1, 9), 2.0f, 0.4f},
        CurveCase{"Constant", AnimationCurve::Constant(0, 1, 0.7f), 0.5f, 0.7f},
        CurveCase{"FlatTangentsHalf", kFlat, 0.5f, 0.5f},
        CurveCase{"FlatTangentsQuarter", kFlat, 0.25f, 0.15625f},
        // Out-tangent 2 from a flat segment of 0: 2 x (s^3 - 2s^2 + s) at s = 0.5.
        CurveCase{"OutTangentBulges", AnimationCurve({{0, 0, 0, 2}, {1, 0, 0, 0}}), 0.5f, 0.25f},
        // The tangents are slopes per unit of time, so a longer segment bulges further.
        CurveCase{"TangentsScaleWithTheSegment", AnimationCurve({{0, 0, 0, 2}, {2, 0, 0, 0}}), 1.0f, 0.5f},
        CurveCase{"InTangentAtTheSecondKey", AnimationCurve({{0, 0, 0, 0}, {1, 0, 2, 0}}), 0.5f, -0.25f},
        CurveCase{"ThreeKeysSecondSegment", AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}, {2, 3, 2, 2}}), 1.5f,
                  1.875f},
        CurveCase{"InfiniteOutTangentSteps", AnimationCurve({{0, 0.3f, 0, kInfinity}, {1, 1, 0, 0}}), 0.9f,
                  0.3f},
        CurveCase{"InfiniteInTangentSteps", AnimationCurve({{0, 0.3f, 0, 0}, {1, 1, kInfinity, 0}}), 0.9f,
                  0.3f},
        CurveCase{"NotANumberTakesTheFirstKey", AnimationCurve::Linear(0, 0.1f, 1, 1),
                  std::numeric_limits<float>::quiet_NaN(), 0.1f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationCurveKeys, KeysStayInTimeOrderAndTimesAreUnique) {
    // Given in reverse on purpose: the constructor has to sort them, so that 0.5 then lands at
    // index 1.
    AnimationCurve curve({{1, 10, 0, 0}, {0, 0, 0, 0}});
    EXPECT_EQ(1, curve.AddKey(0.5f, 5));
    EXPECT_EQ(-1, curve.AddKey(0.5f, 7)); // a second key at a time is refused
    ASSERT_EQ(3u, curve.length());
    EXPECT_FLOAT_EQ(0.0f, curve.keys()[0].time);
    EXPECT_FLOAT_EQ(5.0f, curve.keys()[1].value);
    EXPECT_FLOAT_EQ(1.0f, curve.keys()[2].time);
    // Still 5, not 7: the refused key did not overwrite the one already there.
    EXPECT_FLOAT_EQ(5.0f, curve.Evaluate(0.5f));

    curve.RemoveKey(1);
    EXPECT_EQ(2u, curve.length());
    // Two keys are left, so the valid indices are 0 and 1.
    EXPECT_THROW(curve.RemoveKey(2), Platform::ArgumentOutOfRangeException);
}

TEST(AnimationCurveKeys, EndKeysAreExact) {
    // Steep tangents would show at once if a sample at an end key took in any of the segment's
    // slope.
    AnimationCurve curve({{0, 0.25f, 3, 3}, {1, 0.75f, -3, -3}});
    EXPECT_FLOAT_EQ(0.25f, curve.Evaluate(0));
    EXPECT_FLOAT_EQ(0.75f, curve.Evaluate(1));
}

} // namespace
