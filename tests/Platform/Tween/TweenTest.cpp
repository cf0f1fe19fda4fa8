/*
 * Runs tweens against a simulated clock and checks the values, callbacks and task outcomes they
 * leave at chosen moments. Each test starts tweens through the Tweens functions, moves time on
 * with the fixture's AdvanceSeconds or RunFrames, then reads the target. The tween list and the
 * time scale are global, so the fixture resets both after each test. AwaitTween turns the end of a
 * tween into a string that a test can compare.
 */
#include "Platform/Loop/Time.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tween/Tweens.h"
#include "Support/LoopFixture.h"

#include <cmath>
#include <vector>

using namespace Platform;

namespace {

class TweenTest : public TestSupport::LoopFixture {
protected:
    // The test's locals are gone by now, and many callbacks hold references to them, so no tween
    // may stay alive into a later test. The own reset comes before the base class takes down the
    // loop.
    void TearDown() override {
        Tweens::KillAll();
        Time::SetTimeScale(1.0f);
        LoopFixture::TearDown();
    }
};

TEST_F(TweenTest, ScaleWaitsForItsDelayEasesAndEndsExactlyOnItsValue) {
    auto object = SceneObject::Create("Screw");
    auto& t = object->transform();
    int completed = 0;
    auto tween =
        Tweens::LocalScale(t, {2, 2, 1}, 1.0f)->SetDelay(0.5f)->SetEase(Ease::OutBack)->OnComplete([&] {
            ++completed;
        });

    AdvanceSeconds(0.45);
    EXPECT_FLOAT_EQ(1.0f, t.localScale().x); // still in its delay
    AdvanceSeconds(0.75);                    // 0.7 s into the tween
    EXPECT_GT(t.localScale().x, 2.0f);       // a back-out ease overshoots before it settles
    // The clock is now at 1.7 s, past the 0.5 s delay plus the 1 s duration.
    AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(2.0f, t.localScale().x);
    EXPECT_FLOAT_EQ(1.0f, t.localScale().z);
    EXPECT_EQ(1, completed);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_EQ(0, Tweens::ActiveCount());
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompleting) {
    auto object = SceneObject::Create("Piece");
    auto& t = object->transform();
    std::vector<std::string> events;
    Tweens::LocalScaleY(t, 0.0f, 1.0f)->OnComplete([&] { events.push_back("y.complete"); })->OnKill([&] {
        events.push_back("y.kill");
    });
    auto other = SceneObject::Create("Other");
    Tweens::LocalScale(other->transform(), {3, 3, 3}, 1.0f);
    RunFrames(1);

    EXPECT_TRUE(Tweens::IsTweening(&t));
    // Passing true completes the tween before killing it: y jumps to its end value 0, and
    // OnComplete runs before OnKill. The count is 1 because the tween on the other object is not
    // matched.
    EXPECT_EQ(1, Tweens::Kill(&t, true));
    EXPECT_FLOAT_EQ(0.0f, t.localScale().y);
    EXPECT_EQ((std::vector<std::string>{"y.complete", "y.kill"}), events);
    EXPECT_FALSE(Tweens::IsTweening(&t));
    EXPECT_TRUE(Tweens::IsTweening(&other->transform()));

    // Without completing: the value stays where it got to and no completion runs.
    events.clear();
    auto tween = Tweens::LocalScaleY(t, 1.0f, 1.0f)->OnComplete([&] { events.push_back("complete"); });
    AdvanceSeconds(0.5);
    float halfway = t.localScale().y;
    Tweens::Kill(&t);
    // A tween still alive would reach y = 1 in this second, so an unchanged value proves that the
    // kill took hold.
    AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(halfway, t.localScale().y);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(tween->IsComplete());
}

// The tween and the token are taken by value, so the coroutine owns them while it is suspended.
// The outcome is a bare pointer and must outlive the task; it stays untouched until the tween ends
// or is cancelled.
Task<> AwaitTween(std::shared_ptr<Tween> tween, CancellationToken token, std::string* outcome) {
    try {
        co_await tween->ToTask(token);
        *outcome = "done";
    } catch (const OperationCanceledException&) {
        *outcome = "cancelled";
    }
}

TEST_F(TweenTest, AwaitingEndsWithTheTweenAndCancellationKillsIt) {
    auto object = SceneObject::Create("Hole");
    auto sprite = object->AddComponent<SpriteRenderer>();

    std::string done;
    // The empty token never cancels, so this wait can end only with the tween. Forget leaves
    // nobody awaiting the task, which is why the result travels through the string.
    AwaitTween(Tweens::Fade(*sprite, 0.0f, 0.5f), {}, &done).Forget();
    AdvanceSeconds(0.6);
    EXPECT_EQ("done", done);
    EXPECT_FLOAT_EQ(0.0f, sprite->color().a);
    EXPECT_FLOAT_EQ(1.0f, sprite->color().r);

    CancellationTokenSource source;
    std::string cancelled;
    auto fade = Tweens::Fade(*sprite, 1.0f, 1.0f);
    AwaitTween(fade, source.Token(), &cancelled).Forget();
    AdvanceSeconds(0.2);
    // No frame runs between Cancel and the checks: the waiter resumes and the tween is dead by the
    // time Cancel returns.
    source.Cancel();
    EXPECT_EQ("cancelled", cancelled);
    EXPECT_FALSE(fade->IsActive());

    // Destroying the linked object ends the tween (killed, not completed), and its waiter with it.
    std::string linked;
    auto child = SceneObject::Create("Rim", &object->transform());
    // The link names the parent, while the tween itself moves the child, so the target and the
    // object that ends the tween differ.
    AwaitTween(Tweens::LocalScale(child->transform(), {0, 0, 0}, 1.0f)->SetLink(*object), {}, &linked)
        .Forget();
    AdvanceSeconds(0.1);
    Destroy(*object);
    RunFrames(2);
    EXPECT_EQ("cancelled", linked);
    EXPECT_EQ(0, Tweens::ActiveCount());
}

TEST_F(TweenTest, FloatStepsAndDelayedCallsRunOnUnscaledTime) {
    std::vector<float> steps;
    Tweens::Float(0.0f, 10.0f, 1.0f, [&](float v) { steps.push_back(v); })->SetEase(Ease::Linear);
    bool called = false;
    Tweens::DelayedCall(0.5f, [&] { called = true; });

    // At scale 0 the delayed call still fires after 0.5 real seconds, while the float tween stands
    // still: it has reported nothing, or just its start value 0.
    Time::SetTimeScale(0.0f);
    AdvanceSeconds(0.6);
    EXPECT_TRUE(called); // real seconds, whatever the time scale
    EXPECT_TRUE(steps.empty() || steps.back() == 0.0f);

    Time::SetTimeScale(1.0f);
    AdvanceSeconds(1.1);
    ASSERT_FALSE(steps.empty());
    EXPECT_FLOAT_EQ(10.0f, steps.back());
    // Equal neighbours count as sorted, so repeated zeros from the paused frames pass, while a
    // step backwards would fail.
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
}

TEST_F(TweenTest, RotationModesAndPunch) {
    auto object = SceneObject::Create("StateIn");
    auto& t = object->transform();
    Tweens::LocalRotate(t, {0, 0, 360}, 1.0f, RotateMode::FastBeyond360)->SetEase(Ease::Linear);
    AdvanceSeconds(0.5);
    EXPECT_NEAR(180.0f, t.localEulerAngles().z, 0.5f); // a full turn passes half way
    AdvanceSeconds(0.6);
    EXPECT_NEAR(0.0f, std::fmod(t.localEulerAngles().z + 360.0f, 360.0f), 0.01f);

    // The fast mode takes the short way: 270 from 0 is a quarter turn back.
    Tweens::LocalRotate(t, {0, 0, 270}, 1.0f)->SetEase(Ease::Linear);
    AdvanceSeconds(0.5);
    // The short way from 0 to 270 is -90 degrees, so half way is -45, read back as 315. The long
    // way would show 135 here.
    EXPECT_NEAR(315.0f, t.localEulerAngles().z, 0.5f);
    AdvanceSeconds(0.6);

    t.SetLocalScale({1, 1, 1});
    float largest = 0.0f;
    // A punch returns to where it began, so its peak has to be caught during the updates; the
    // final scale says nothing about it.
    Tweens::PunchScale(t, {0.3f, 0.3f, 0}, 0.5f, 4)->OnUpdate([&] {
        largest = std::max(largest, t.localScale().x);
    });
    AdvanceSeconds(0.6);
    EXPECT_GT(largest, 1.1f);
    EXPECT_FLOAT_EQ(1.0f, t.localScale().x);
}

} // namespace
