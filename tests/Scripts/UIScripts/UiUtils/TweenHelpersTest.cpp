/*
 * Checks the helpers that measure, play, rewind, reverse, kill and await groups of tween
 * animations, and the value that glides towards a target while reporting its steps. The fixture's
 * animations move an object to x = 100 and do not start on their own, so a test reads progress
 * from the local x position. Tweens move on with the loop's time, so tests advance it between a
 * call and its visible effect.
 */
#include "Scripts/UIScripts/UiUtils/TweenUtils.h"
#include "Scripts/UIScripts/UiUtils/TweenedValue.h"

#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/TweenAnimation.h"
#include "Platform/Tween/Tweens.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Platform::TweenAnimation;
using ZiBPlatform::UI::Utils::TweenedValue;
using ZiBPlatform::UI::Utils::TweenUtils;

class TweenHelpersTest : public TestSupport::LoopFixture {
protected:
    void TearDown() override {
        // Kills what is still running, such as the 5 s tween of the cancellation test, before the
        // loop goes down.
        Platform::Tweens::KillAll();
        LoopFixture::TearDown();
    }

    // With make set to false the animation has no tween yet, the case that the helpers must either
    // skip or fill in.
    std::shared_ptr<TweenAnimation> Animation(float duration, float delay, bool make = true) {
        auto object = Platform::SceneObject::Create("Animated");
        objects.push_back(object);
        auto animation = object->AddComponent<TweenAnimation>();
        animation->animationType = Platform::TweenAnimationType::LocalMove;
        animation->endValueV3 = {100, 0, 0};
        animation->duration = duration;
        animation->delay = delay;
        // Keeps the animation still until a test or a helper plays it.
        animation->autoPlay = false;
        if (make) {
            animation->CreateTween();
        }
        return animation;
    }

    std::vector<std::shared_ptr<Platform::SceneObject>> objects;
};

TEST_F(TweenHelpersTest, LongestDurationsAndTween) {
    // The delay counts towards the length: 1.0 + 0.5 = 1.5 beats 1.2 + 0, although its duration is
    // shorter.
    TweenUtils::Animations group{Animation(1.0f, 0.5f), Animation(1.2f, 0.0f)};
    EXPECT_FLOAT_EQ(1.5f, TweenUtils::GetLongestAnimationDuration(group));
    EXPECT_EQ(1500, TweenUtils::GetLongestAnimationDurationMilliseconds(group));
    EXPECT_EQ(group[0]->GetTween(), TweenUtils::GetLongestTween(group));
    EXPECT_FLOAT_EQ(0.0f, TweenUtils::GetLongestAnimationDuration({}));

    TweenUtils::Animations tie{Animation(1.0f, 0.2f), Animation(0.7f, 0.5f)};
    EXPECT_EQ(tie[0]->GetTween(), TweenUtils::GetLongestTween(tie)); // equal sums: the first
    // Even when all lengths are zero a tween is returned, not null.
    TweenUtils::Animations zero{Animation(0.0f, 0.0f), Animation(0.0f, 0.0f)};
    EXPECT_EQ(zero[0]->GetTween(), TweenUtils::GetLongestTween(zero));
}

TEST_F(TweenHelpersTest, KillSkipsWhatHasNoTween) {
    TweenUtils::KillAllAnimationsInArray(nullptr, true); // nothing to do
    // One animation with a tween, one without and one null pointer, so both kinds of skipping are
    // met in a single call.
    TweenUtils::Animations group{Animation(1.0f, 0.0f), Animation(1.0f, 0.0f, false), nullptr};
    group[0]->GetTween()->Play();
    // The true flag completes a tween before killing it, which puts x at 100 without a frame
    // having run.
    TweenUtils::KillAllAnimationsInArray(&group, true);
    EXPECT_FALSE(group[0]->GetTween()->IsActive());
    EXPECT_FLOAT_EQ(100.0f, group[0]->transform().localPosition().x); // completed first
    // Killing must not create the tween that was missing.
    EXPECT_FALSE(group[1]->GetTween());
}

TEST_F(TweenHelpersTest, PlayRewindEndAndReverse) {
    TweenUtils::Animations group{Animation(1.0f, 0.0f, false)};
    auto& t = group[0]->transform();
    // The group starts without a tween, so playing it has to create one first.
    TweenUtils::PlayAllAnimationsInArray(&group, false);
    ASSERT_TRUE(group[0]->GetTween());
    AdvanceSeconds(0.5);
    EXPECT_GT(t.localPosition().x, 0.0f);

    TweenUtils::GoToAnimationsEnd(&group);
    EXPECT_FLOAT_EQ(100.0f, t.localPosition().x);
    // Rewinding also pauses; otherwise the next half second would move x away from 0.
    TweenUtils::RewindAllAnimations(&group);
    AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(0.0f, t.localPosition().x); // paused at its start

    // Playing in reverse jumps to the end within the call and then runs back over the 1 s
    // duration.
    TweenUtils::PlayAllAnimationsInReverse(&group, false);
    EXPECT_FLOAT_EQ(100.0f, t.localPosition().x);
    AdvanceSeconds(1.2);
    EXPECT_NEAR(0.0f, t.localPosition().x, 1e-3f);
}

TEST_F(TweenHelpersTest, WaitForCompletion) {
    auto animation = Animation(0.5f, 0.0f);
    auto tween = animation->GetTween();
    tween->Kill();
    auto dead = TweenUtils::AsyncWaitForCompletion(tween, {});
    EXPECT_TRUE(dead.IsCompletedSuccessfully()); // a killed tween ends the wait at once

    auto live = Animation(0.5f, 0.0f)->GetTween();
    live->Play();
    auto waiting = TweenUtils::AsyncWaitForCompletion(live, {});
    AdvanceSeconds(0.3);
    EXPECT_FALSE(waiting.IsCompleted());
    // Together 0.6 s, which passes the tween's 0.5 s.
    AdvanceSeconds(0.3);
    EXPECT_TRUE(waiting.IsCompletedSuccessfully());

    Platform::CancellationTokenSource cancel;
    auto other = Animation(5.0f, 0.0f)->GetTween();
    other->Play();
    auto cancelled = TweenUtils::AsyncWaitForCompletion(other, cancel.Token());
    // Cancelling does not end the wait by itself; the waiting task notices it on the next frame.
    cancel.Cancel();
    EXPECT_FALSE(cancelled.IsCompleted());
    RunFrames(1);
    EXPECT_TRUE(cancelled.IsCanceled());
}

TEST_F(TweenHelpersTest, TweenedValueReportsEachWholeValueOnce) {
    std::vector<int> wholes;
    int steps = 0;
    TweenedValue value(
        0.0f, 1.0f, Platform::Ease::Linear, [&](float) { ++steps; },
        [&](int whole) { wholes.push_back(whole); });
    EXPECT_EQ((std::vector<int>{0}), wholes); // the constructor reports the start
    value.SetTarget(3.0f);
    // 90 steps of 1/60 s make 1.5 s, enough for the one-second run. Each moves the value by about
    // 0.05, so no whole number is jumped over.
    for (int i = 0; i < 90; ++i) {
        AdvanceSeconds(1.0 / 60);
    }
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), wholes);
    // About 60 steps fall within the run, so the bound leaves room for differences in timing.
    EXPECT_GT(steps, 30); // the float callback runs on every step
    EXPECT_FLOAT_EQ(3.0f, value.DisplayedValue());
}

TEST_F(TweenHelpersTest, ANewTargetStartsFromTheValueShown) {
    // Both callbacks may be null.
    TweenedValue value(0.0f, 1.0f, Platform::Ease::Linear, nullptr, nullptr);
    value.SetTarget(10.0f);
    AdvanceSeconds(0.5);
    const float shown = value.DisplayedValue();
    // Halfway through a linear run to 10 the value is near 5; the bounds are wide so that frame
    // timing does not matter.
    EXPECT_GT(shown, 2.0f);
    EXPECT_LT(shown, 8.0f);
    // The target changes at once, while the displayed value follows over the next second.
    value.SetTarget(0.0f);
    EXPECT_FLOAT_EQ(0.0f, value.TargetValue());
    RunFrames(1);
    EXPECT_LE(value.DisplayedValue(), shown); // going down from where it was, not from 10
    AdvanceSeconds(1.1);
    EXPECT_FLOAT_EQ(0.0f, value.DisplayedValue());
}

} // namespace
