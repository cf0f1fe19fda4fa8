/*
 * Plays two one-second clips on an Animator and checks which animation events reach a Recorder on
 * the same object, and when. Most tests let the loop fixture run frames, while one calls Advance
 * directly to control exactly what falls into a single update. Idle loops and is the default
 * state; Swing plays once and carries the events in most tests.
 */
#include "Platform/Animation/Animator.h"

#include "Platform/Loop/Time.h"
#include "Platform/Scene/SceneObject.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;

namespace {

// Writes down every event it is offered (name, parameter, game time) and takes only its own method.
class Recorder : public Component, public IAnimationEventReceiver {
public:
    // The tests mostly set the parameter to the event's own time in the clip, so a list of
    // parameters also shows which events fired and in what order.
    struct Received {
        std::string name;
        float parameter;
        float at;
    };
    // Returning false means the event was not taken, and the animator logs a warning when nobody
    // takes it. A "Hit" is recorded before onHit runs, so it stays in the list whatever the
    // callback does to the clip.
    bool ReceiveAnimationEvent(const AnimationEvent& event) override {
        if (event.functionName != "Hit") {
            return false;
        }
        received.push_back({event.functionName, event.floatParameter, Time::time()});
        // Most tests leave onHit empty, and calling an empty std::function would throw.
        if (onHit) {
            onHit(event);
        }
        return true;
    }
    std::vector<Received> received;
    std::function<void(const AnimationEvent&)> onHit;
};

class AnimatorTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        object = SceneObject::Create("Animated");
        recorder = object->AddComponent<Recorder>();
        animator = object->AddComponent<Animator>();
        idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
        swing = std::make_shared<AnimationClip>("Swing", 1.0f);
        // The events are given out of time order on purpose: the tests expect 0.25 before 0.75 all
        // the same.
        swing->SetEvents({{0.75f, "Hit", 0.75f}, {0.25f, "Hit", 0.25f}});
        // Idle has to be added first, because the first state added is the one that plays by
        // default.
        animator->AddState("Idle", idle);
        animator->AddState("Swing", swing);
    }
    void TearDown() override {
        // The time scale is global, so a test that set it to zero would otherwise stop the clock
        // for the tests after it.
        Time::SetTimeScale(1.0f);
        LoopFixture::TearDown();
    }
    std::vector<float> Parameters() const {
        std::vector<float> parameters;
        for (const auto& r : recorder->received) {
            parameters.push_back(r.parameter);
        }
        return parameters;
    }

    std::shared_ptr<SceneObject> object;
    std::shared_ptr<Recorder> recorder;
    std::shared_ptr<Animator> animator;
    std::shared_ptr<AnimationClip> idle;
    std::shared_ptr<AnimationClip> swing;
};

// Play only notes the request. The state changes in the next update, so the old state is still
// reported until a frame has run.
TEST_F(AnimatorTest, PlayTakesEffectAtTheNextStepAndTheStateReportsItsClip) {
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"))
        << "the first state plays by default";
    animator->Play("Swing");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "until the next update";
    RunFrames(1);
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Swing"));
    EXPECT_FLOAT_EQ(1.0f, info.length);
    EXPECT_FALSE(info.loop);
    auto clips = animator->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(1u, clips.size());
    EXPECT_EQ(swing, clips[0].clip);
}

TEST_F(AnimatorTest, EventsFireOnceEachInTheFrameThatPassesTheirTimeWithTheirParameter) {
    const float played = Time::time();
    animator->Play("Swing");
    // Three seconds run well past the one-second clip, which would show an event fired a second
    // time.
    AdvanceSeconds(3.0);
    ASSERT_EQ((std::vector<float>{0.25f, 0.75f}), Parameters()) << "in clip order, never again at the end";
    // The state starts in the next frame's update, so each event comes within one frame after its time.
    for (const auto& received : recorder->received) {
        // The parameter is the event's time in the clip, so this is the delay beyond the ideal
        // moment. For the event at 0.25, anything from 0.25 to about 0.267 seconds after Play is
        // accepted, with a small margin for float rounding.
        const float late = received.at - played - received.parameter;
        EXPECT_GE(late, -1e-4f);
        EXPECT_LE(late, 1.0f / 60.0f + 1e-4f);
    }
    EXPECT_FLOAT_EQ(1.0f, animator->GetCurrentAnimatorStateInfo(0).normalizedTime) << "held at its end";
}

// Idle already plays by default, so no Play is needed. In 2.6 seconds the event at 0.5 is passed
// at 0.5, 1.5 and 2.5, which gives three calls.
TEST_F(AnimatorTest, ALoopingClipFiresItsEventsEveryLoop) {
    idle->SetEvents({{0.5f, "Hit", 1.0f}});
    AdvanceSeconds(2.6);
    EXPECT_EQ((std::vector<float>{1.0f, 1.0f, 1.0f}), Parameters());
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f)
        << "loops count in the integer part";
}

// The clip lasts one second, so the normalised time 0.5 is also 0.5 seconds. The event at 0.25 is
// already behind, and only the one at 0.75 is left to fire.
TEST_F(AnimatorTest, PlayingFromANormalisedTimeSkipsTheEventsBeforeIt) {
    animator->Play("Swing", 0, 0.5f);
    AdvanceSeconds(1.0);
    EXPECT_EQ((std::vector<float>{0.75f}), Parameters());
}

TEST_F(AnimatorTest, ANormalAnimatorStopsAtTimeScaleZeroAndAnUnscaledOneGoesOn) {
    animator->Play("Swing");
    Time::SetTimeScale(0.0f);
    AdvanceSeconds(2.0);
    EXPECT_TRUE(recorder->received.empty());
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    AdvanceSeconds(1.0);
    // Both events arrive after the switch, so the two seconds at scale zero used up none of the
    // clip.
    EXPECT_EQ(2u, recorder->received.size());
}

// The callback replaces the clip's event list while the animator is still offering events from it,
// so the update has to keep to what was due when it began.
TEST_F(AnimatorTest, AReceiverMayChangeTheClipsEventsWhileTheyAreOffered) {
    // Both events fall in one long update; the first takes the second out of the clip.
    swing->SetEvents({{0.1f, "Hit", 0.1f}, {0.2f, "Hit", 0.2f}, {0.9f, "Hit", 0.9f}});
    recorder->onHit = [this](const AnimationEvent& event) {
        // Comparing floats exactly works here because the parameter was set from the same literal
        // and is passed on unchanged.
        if (event.floatParameter == 0.1f) {
            swing->SetEvents({{0.9f, "Hit", 0.9f}});
        }
    };
    animator->Play("Swing");
    // A step of zero length puts the requested state into effect, so the next step covers the clip
    // from 0 to 0.5 and makes the events at 0.1 and 0.2 due together.
    animator->Advance(0.0f);
    animator->Advance(0.5f);
    EXPECT_EQ((std::vector<float>{0.1f, 0.2f}), Parameters()) << "what was due when the update began";
    // Covers 0.5 to 1.0. The event at 0.9 is in the new list too, and it fires once.
    animator->Advance(0.5f);
    EXPECT_EQ((std::vector<float>{0.1f, 0.2f, 0.9f}), Parameters());
}

// The recorder declines "Nobody", which leaves the event without a taker. The warning has to name
// both the event and the clip so that the content can be put right.
TEST_F(AnimatorTest, AnEventWithoutAReceiverIsLoggedAndAnUnknownStateChangesNothing) {
    swing->SetEvents({{0.1f, "Nobody", 0.0f}});
    animator->Play("Missing");
    EXPECT_TRUE(Log().Contains(LogType::Warning, "Missing"));
    animator->Play("Swing");
    AdvanceSeconds(0.5);
    EXPECT_TRUE(Log().Contains(LogType::Warning, "'Nobody' on animation 'Swing' has no receiver"));
    EXPECT_TRUE(recorder->received.empty());
}

// A Play made before disabling is kept, not lost: nothing moves while disabled, and after
// enabling, the clip starts and fires both events.
TEST_F(AnimatorTest, ADisabledAnimatorDoesNotAdvance) {
    animator->Play("Swing");
    animator->SetEnabled(false);
    AdvanceSeconds(2.0);
    EXPECT_TRUE(recorder->received.empty());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    animator->SetEnabled(true);
    AdvanceSeconds(2.0);
    EXPECT_EQ(2u, recorder->received.size());
}

} // namespace
