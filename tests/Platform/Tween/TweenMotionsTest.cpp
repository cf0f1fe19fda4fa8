/*
 * Samples shakes and jumps while they run, because their shape on the way matters as much as where
 * they end. The fixture seeds the random source so that a shake repeats from run to run, and stops
 * all tweens before it resets that source. Each test steps frames, reads the transform back and
 * checks limits, then runs a little past the end for the exact final value.
 */
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Support/LoopFixture.h"

#include <algorithm>
#include <cmath>

using namespace Platform;

namespace {

class TweenMotionsTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        RandomSource::SetSeed(7);
    }
    void TearDown() override {
        Tweens::KillAll();
        RandomSource::Reset();
        LoopFixture::TearDown();
    }
};

TEST_F(TweenMotionsTest, AShakeStaysWithinItsStrengthFadesAndEndsOnTheStartRotation) {
    auto object = SceneObject::Create("Timer");
    auto& t = object->transform();
    // A start angle other than 0 tells returning to the start apart from resetting to zero.
    t.SetLocalEulerAngles({0.0f, 0.0f, 5.0f});
    auto tween = Tweens::ShakeRotation(t, 0.5f, {0.0f, 0.0f, 10.0f}, 20, 1.0f, true, true);
    float largestEarly = 0.0f;
    float largestLate = 0.0f;
    int sideChanges = 0;
    float previous = 0.0f;
    // 30 frames of 1/60 s cover the whole 0.5 s; the first and last ten are compared for the fade.
    for (int frame = 0; frame < 30; ++frame) {
        AdvanceSeconds(1.0 / 60.0);
        // Angles read back in 0..360.
        const float offset = std::remainder(t.localEulerAngles().z - 5.0f, 360.0f);
        // The remainder brings readings past the wrap back to a signed offset: 358 degrees gives
        // 353, which becomes -7.
        EXPECT_LE(std::abs(offset), 10.0f + 1e-3f);
        EXPECT_NEAR(0.0f, std::remainder(t.localEulerAngles().x, 360.0f), 1e-3f)
            << "only the axes with a strength move";
        if (frame < 10) {
            largestEarly = std::max(largestEarly, std::abs(offset));
        } else if (frame >= 20) {
            largestLate = std::max(largestLate, std::abs(offset));
        }
        sideChanges += (offset > 0.0f) != (previous > 0.0f) ? 1 : 0;
        previous = offset;
    }
    AdvanceSeconds(0.1);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_FLOAT_EQ(5.0f, t.localEulerAngles().z);
    EXPECT_GT(largestEarly, largestLate) << "it fades out";
    EXPECT_GE(sideChanges, 4) << "harmonic swings change side";
}

TEST_F(TweenMotionsTest, AJumpArcsAboveTheStraightWayAndLandsOnItsEnd) {
    auto object = SceneObject::Create("Box");
    auto& t = object->transform();
    t.SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Linear easing makes half the time half the way, so the top of the arc falls at 0.5 s.
    Tweens::LocalJump(t, {100.0f, 0.0f, 0.0f}, 75.0f, 1, 1.0f)->SetEase(Ease::Linear);
    AdvanceSeconds(0.5);
    EXPECT_NEAR(50.0f, t.localPosition().x, 2.0f);
    EXPECT_NEAR(75.0f, t.localPosition().y, 2.0f) << "the top of the arc halfway";
    AdvanceSeconds(0.6);
    EXPECT_FLOAT_EQ(100.0f, t.localPosition().x);
    EXPECT_FLOAT_EQ(0.0f, t.localPosition().y);

    // Two jumps touch down halfway.
    Tweens::LocalJump(t, {0.0f, 0.0f, 0.0f}, 40.0f, 2, 1.0f)->SetEase(Ease::Linear);
    AdvanceSeconds(0.5);
    // Each hop takes 0.5 s, so this is the landing between them. The arc is steep there, hence the
    // wider tolerance.
    EXPECT_NEAR(0.0f, t.localPosition().y, 3.0f);
    AdvanceSeconds(0.6);
    EXPECT_FLOAT_EQ(0.0f, t.localPosition().x);
}

} // namespace
