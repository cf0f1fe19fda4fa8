/*
 * Checks how AnimationClipEventHelper places callbacks in an animation clip as timed events, fires
 * them while the state plays and cleans up afterwards. A test calls Generate, steps frames or
 * seconds, then looks at the collected answers, the notes written by the callbacks, the clip's own
 * event list and the log. The answer comes only after some frames, so stepping has to come before
 * looking. Event times go in as fractions of the clip and are stored in the clip as seconds.
 */
#include "Core/TalvirUtils/Animations/AnimationClipEventHelper.h"
#include "Core/TalvirUtils/Animations/AnimationEventReceiver.h"

#include "Core/CoreTestFixture.h"
#include "Platform/Loop/Time.h"
#include "Platform/Runtime/Delegate.h"
#include "Platform/Scene/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace VIDazedize::Utils::Animations;
using Platform::AnimationClip;
using Platform::Animator;
using Platform::LogType;

namespace {

class AnimationClipEventHelperTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        // The override replaces the base set-up, so it is called here, before any scene object is
        // created.
        CoreTestFixture::SetUp();
        object = Platform::SceneObject::Create("Book");
        animator = object->AddComponent<Animator>();
        // Two seconds long, so the fraction 0.25 lands at 0.5 s and 0.75 at 1.5 s. The pointer is
        // kept because the tests read the event list that the helper changes in this very clip.
        open = std::make_shared<AnimationClip>("Open", 2.0f);
        animator->AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, true));
        animator->AddState("Open", open);
        // A state that exists but has no clip, which must give a different error from a state that
        // is missing.
        animator->AddState("Empty", nullptr);
    }

    // Runs GenerateInstance and writes down what its callback receives.
    void Generate(const std::string& state, AnimationClipEvents events, bool destroyOnComplete = false) {
        AnimationClipEventHelperDTO dto;
        dto.StateName = state;
        dto.Animator = animator;
        dto.Events = std::move(events);
        dto.DestroyOnComplete = destroyOnComplete;
        // A null helper is recorded too, so the size of answers counts finished calls and not
        // successes.
        AnimationClipEventHelper::GenerateInstance(
            dto, [this](std::shared_ptr<AnimationClipEventHelper> helper) { answers.push_back(helper); });
    }
    // The start time is read when the callback fires, not when it is made, so a test that checks
    // times must set started before it begins to play.
    std::function<void()> Note(const std::string& what) {
        return [this, what] { notes.push_back({what, Platform::Time::time() - started}); };
    }

    struct Noted {
        std::string what;
        float at;
    };
    std::shared_ptr<Platform::SceneObject> object;
    std::shared_ptr<Animator> animator;
    std::shared_ptr<AnimationClip> open;
    std::vector<std::shared_ptr<AnimationClipEventHelper>> answers;
    std::vector<Noted> notes;
    float started = 0.0f;
};

TEST_F(AnimationClipEventHelperTest, AStateMissingFromTheLayerIsLoggedAfterFiveChecksAndTheComponentGoes) {
    Generate("Closed", {{0.5f, Note("never")}});
    // The answer is due on the fifth frame exactly: four frames leave answers empty, and one more
    // brings the null.
    RunFrames(4);
    EXPECT_TRUE(answers.empty()) << "still checking";
    RunFrames(1);
    ASSERT_EQ(1u, answers.size());
    EXPECT_EQ(nullptr, answers[0]);
    EXPECT_TRUE(Log().Contains(LogType::Error, "The animation state Closed doesn't exist on layer 0"));
    // The component is looked up one frame after the answer, once its removal has taken effect.
    RunFrames(1);
    EXPECT_EQ(nullptr, object->GetComponent<AnimationClipEventHelper>());
}

TEST_F(AnimationClipEventHelperTest, AStateWithoutClipsIsLoggedAndAnswersNone) {
    Generate("Empty", {{0.5f, Note("never")}});
    RunFrames(5);
    ASSERT_EQ(1u, answers.size());
    EXPECT_EQ(nullptr, answers[0]);
    EXPECT_TRUE(Log().Contains(LogType::Error,
                               "The animation state Empty on layer 0, doesn't have any animation clips"));
}

TEST_F(AnimationClipEventHelperTest, EventsRunOnceAtTheirFractionOfTheClipAndLeaveItAsTheyFire) {
    started = Platform::Time::time();
    Generate("Open", {{0.25f, Note("quarter")}, {0.75f, Note("three quarters")}}, true);
    RunFrames(3);
    ASSERT_EQ(1u, answers.size());
    auto helper = answers[0];
    ASSERT_NE(nullptr, helper);
    EXPECT_EQ("Open", helper->StateName);
    EXPECT_FLOAT_EQ(2.0f, helper->AnimationLength());
    EXPECT_EQ(2u, open->events().size());
    EXPECT_FLOAT_EQ(0.5f, open->events()[0].time);
    EXPECT_FLOAT_EQ(1.5f, open->events()[1].time);

    // Takes the clip past the event at 0.5 s but not to the one at 1.5 s, so exactly one note is
    // expected.
    AdvanceSeconds(1.0);
    ASSERT_EQ(1u, notes.size());
    EXPECT_EQ("quarter", notes[0].what);
    // An event can only fire on a frame, so the tolerance is one frame at 60 per second plus a
    // little for float rounding.
    EXPECT_NEAR(0.5f, notes[0].at, 1.0f / 60.0f + 1e-3f);
    EXPECT_EQ(1u, open->events().size()) << "the fired event left the clip";
    EXPECT_FALSE(helper->IsDestroyed());

    AdvanceSeconds(2.0);
    ASSERT_EQ(2u, notes.size()) << "each callback once";
    EXPECT_NEAR(1.5f, notes[1].at, 1.0f / 60.0f + 1e-3f);
    EXPECT_TRUE(open->events().empty());
    EXPECT_TRUE(helper->IsDestroyed()) << "destroy-on-complete, with nothing left in the clip";
}

TEST_F(AnimationClipEventHelperTest, AuthoredEventsStayInTheClipAndKeepTheComponent) {
    // Stands for an event that belongs to the clip itself. It sits at 1.0 s, after the injected
    // one at 0.5 s, so it is still in the list when the helper's last event has fired.
    open->SetEvents({{1.0f, AnimationEventReceiver::TriggerMethodName, 0.0f}});
    auto receiver = object->AddComponent<AnimationEventReceiver>();
    int authored = 0;
    receiver->SubscribeOnAnimationEvent(
        Platform::Delegate<void()>(this, "authored", [&authored] { ++authored; }));
    // Destroy-on-complete is asked for, yet the component must stay, because the authored event
    // never leaves the clip.
    Generate("Open", {{0.25f, Note("injected")}}, true);
    AdvanceSeconds(3.0);
    EXPECT_EQ(1u, notes.size());
    EXPECT_EQ(1, authored);
    ASSERT_EQ(1u, open->events().size());
    EXPECT_EQ(AnimationEventReceiver::TriggerMethodName, open->events()[0].functionName);
    auto helper = object->GetComponent<AnimationClipEventHelper>();
    ASSERT_NE(nullptr, helper);
    EXPECT_FALSE(helper->IsDestroyed()) << "the clip still has an event";

    // Its going takes out only what it put in.
    Generate("Open", {{0.5f, Note("pending")}});
    RunFrames(3);
    // One authored event plus the newly injected one.
    EXPECT_EQ(2u, open->events().size());
    // This pointer was fetched before the second Generate, so the pending event goes with it only
    // if that call reused the existing component.
    Platform::Destroy(helper);
    RunFrames(1);
    ASSERT_EQ(1u, open->events().size());
    EXPECT_EQ(AnimationEventReceiver::TriggerMethodName, open->events()[0].functionName);
}

TEST_F(AnimationClipEventHelperTest, ASecondCallOnTheSameAnimatorLeavesOneComponentWithItsEvents) {
    Generate("Open", {{0.25f, Note("first")}});
    // Called with no frame in between, so the first call is still starting when the second takes
    // over. The first caller still gets its answer, a null one.
    Generate("Open", {{0.5f, Note("second")}});
    RunFrames(3);
    ASSERT_EQ(2u, answers.size());
    EXPECT_EQ(nullptr, answers[0]) << "superseded while starting";
    ASSERT_NE(nullptr, answers[1]);
    EXPECT_EQ(1u, object->GetComponents<AnimationClipEventHelper>().size());
    ASSERT_EQ(1u, open->events().size());
    // The parameter carries the fraction given to Generate, not seconds: 0.5 here, although the
    // event sits at 1.0 s in the two-second clip.
    EXPECT_FLOAT_EQ(0.5f, open->events()[0].floatParameter);

    // Once started, a new call replaces the events too.
    Generate("Open", {{0.75f, Note("third")}});
    RunFrames(3);
    ASSERT_EQ(3u, answers.size());
    // The same component answers again, so a helper held from an earlier call stays valid but now
    // carries the new events.
    EXPECT_EQ(answers[1], answers[2]);
    ASSERT_EQ(1u, open->events().size());
    EXPECT_FLOAT_EQ(0.75f, open->events()[0].floatParameter);
    // Longer than the whole clip, so a leftover first or second event would have fired and added a
    // note.
    AdvanceSeconds(2.5);
    ASSERT_EQ(1u, notes.size());
    EXPECT_EQ("third", notes[0].what);
}

TEST_F(AnimationClipEventHelperTest, AnEventTimeNotInTheMapIsLogged) {
    Generate("Open", {{0.25f, Note("quarter")}});
    RunFrames(3);
    ASSERT_NE(nullptr, answers.at(0));
    // The look-up goes by fraction. 0.5 is where the 0.25 event sits in seconds, but it is not a
    // fraction in the map, so it must be refused.
    answers[0]->OnEventTrigger(0.5f);
    EXPECT_TRUE(Log().Contains(LogType::Error, "Event not found at 0.5"));
    EXPECT_TRUE(notes.empty());
}

TEST_F(AnimationClipEventHelperTest, NoEventsIsLoggedAndTheComponentGoes) {
    Generate("Open", {});
    RunFrames(3);
    ASSERT_EQ(1u, answers.size());
    ASSERT_NE(nullptr, answers[0]) << "the state plays all the same";
    EXPECT_TRUE(
        Log().Contains(LogType::Error, "No events found on initialization. Destroying this component."));
    EXPECT_TRUE(answers[0]->IsDestroyed());
    // The shared pointer in answers keeps the object alive after its destruction in the scene, so
    // its length can still be read.
    EXPECT_FLOAT_EQ(2.0f, answers[0]->AnimationLength());
}

TEST_F(AnimationClipEventHelperTest, TheReceiverRaisesItsEventOnlyForItsMethodAndOnlyWithSubscribers) {
    auto receiver = object->AddComponent<AnimationEventReceiver>();
    receiver->TriggerAnimationEvent(); // nobody listens: nothing happens
    int raised = 0;
    receiver->SubscribeOnAnimationEvent(Platform::Delegate<void()>(this, "raised", [&raised] { ++raised; }));
    // The return value tells whether the method name was recognised. The count of 1 below shows
    // that this refused event did not reach the subscriber.
    EXPECT_FALSE(receiver->ReceiveAnimationEvent({0.0f, "SomethingElse", 0.0f}));
    EXPECT_TRUE(receiver->ReceiveAnimationEvent({0.0f, AnimationEventReceiver::TriggerMethodName, 0.0f}));
    EXPECT_EQ(1, raised);
}

} // namespace
