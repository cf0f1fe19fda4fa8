/*
 * Steps UIElementAnimations along a manually advanced clock and checks the durations it reports,
 * the moment a play completes and how an Out play treats tweens already made. Make builds an
 * inactive element with one scaled child per entry, then activates it. Tests that need finished
 * tween setup run one frame before they play; others skip it on purpose. The element field holds
 * the current object, so TearDown can destroy what a test left alive.
 */
#include "Core/UI/Animations/UIElementAnimations.h"
#include "Core/CoreTestFixture.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/TweenAnimation.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using VIDazedize::UI::Utils::UIElementAnimations;
using Types = UIElementAnimations::Types;

namespace {

// The delay may be left out of a brace list: {Types::In, 0.5f} means half a second with no delay.
struct TweenEntry {
    Types type;
    float duration;
    float delay = 0.0f;
};

class UIElementAnimationsTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        DatesFollowTheLoop();
    }
    void TearDown() override {
        // A test may have destroyed its element already, and then only the reference is dropped.
        if (element && !element->IsDestroyed()) {
            Platform::Destroy(element);
        }
        element.reset();
        CoreTestFixture::TearDown();
    }

    // An element whose animations scale one child each from 0 to 1; the entries are wired before it wakes.
    std::shared_ptr<UIElementAnimations> Make(std::initializer_list<TweenEntry> entries,
                                              bool doNotAwait = false) {
        element = Platform::SceneObject::Create("Element");
        element->SetActive(false);
        auto animations = element->AddComponent<UIElementAnimations>();
        animations->_doNotAwait = doNotAwait;
        int index = 0;
        for (const auto& entry : entries) {
            // Children are named in entry order, and tests look them up by that name: in {In, Out}
            // the Out tween sits on "Tween1".
            auto child =
                Platform::SceneObject::Create("Tween" + std::to_string(index++), &element->transform());
            animations->AddAnimation(entry.type, AddScale(*child, entry.duration, entry.delay));
        }
        element->SetActive(true);
        return animations;
    }

    static std::shared_ptr<Platform::TweenAnimation> AddScale(Platform::SceneObject& object, float duration,
                                                              float delay) {
        auto tween = object.AddComponent<Platform::TweenAnimation>();
        tween->animationType = Platform::TweenAnimationType::LocalScale;
        tween->duration = duration;
        tween->delay = delay;
        tween->easeType = Platform::Ease::Linear;
        // With isFrom off and linear easing, the scale runs evenly from its current value to 2, so
        // tests can read progress from it: 1.5 is half way from 1.
        tween->isFrom = false;
        tween->endValueV3 = Platform::Vector3(2.0f, 2.0f, 2.0f);
        tween->isIndependentUpdate = true;
        return tween;
    }

    // Seconds until a play of that kind ends, measured on the manual clock, frame by frame.
    double TimeToEnd(const std::shared_ptr<UIElementAnimations>& animations, Types type) {
        auto play = animations->PlayAnimations(type);
        double elapsed = 0.0;
        // The 10 second limit keeps a play that never ends from hanging the test. Time moves in
        // steps of 0.01, so callers compare the result with a tolerance.
        while (animations->IsAnimationPlaying() && elapsed < 10.0) {
            AdvanceSeconds(0.01);
            elapsed += 0.01;
        }
        EXPECT_TRUE(play.IsCompleted());
        return elapsed;
    }

    std::shared_ptr<Platform::SceneObject> element;
};

// With delays the entries last 0.3 + 0.1 = 0.4 and 0.5 seconds, so the second entry is the longest
// whether delays count or not.
TEST_F(UIElementAnimationsTest, DurationsAreThoseOfTheLongestEntryOfAKind) {
    auto animations = Make({{Types::In, 0.3f, 0.1f}, {Types::In, 0.5f}});
    EXPECT_FLOAT_EQ(0.5f, animations->GetAnimationDuration(Types::In, false));
    EXPECT_FLOAT_EQ(0.5f, animations->GetAnimationDuration(Types::In, true));
    EXPECT_EQ(500, animations->GetAnimationDurationMilliseconds(Types::In, true));
    EXPECT_TRUE(animations->HasAnimation(Types::In));
    EXPECT_FALSE(animations->HasAnimation(Types::Out));
    EXPECT_THROW(animations->GetAnimationDuration(Types::Out, false), std::invalid_argument);
    EXPECT_EQ(0, animations->TimeRemaining());

    RunFrames(1); // the tweens are made when their objects start
    auto play = animations->PlayAnimations(Types::In);
    ASSERT_NE(nullptr, animations->AnimationPlaying());
    EXPECT_FLOAT_EQ(0.5f, animations->AnimationPlaying()->Duration());
    AdvanceSeconds(1.0);
    EXPECT_EQ(nullptr, animations->AnimationPlaying()) << "cleared when the longest tween completes";
}

// Here the shorter tween ends last: 0.3 + 0.4 = 0.7 seconds against 0.5. A wait based on durations
// alone would end 0.2 seconds early.
TEST_F(UIElementAnimationsTest, APlayFromRestWaitsTheLongestDurationWithItsDelay) {
    auto animations = Make({{Types::In, 0.3f, 0.4f}, {Types::In, 0.5f}});
    EXPECT_FLOAT_EQ(0.7f, animations->GetAnimationDuration(Types::In, true));
    RunFrames(1);
    EXPECT_NEAR(0.7, TimeToEnd(animations, Types::In), 0.02);
    EXPECT_EQ(0, animations->TimeRemaining());
}

TEST_F(UIElementAnimationsTest, AnOutPlayPausesFirstUnlessToldNotToAwait) {
    for (bool doNotAwait : {false, true}) {
        auto animations = Make({{Types::In, 0.2f}, {Types::Out, 0.4f}}, doNotAwait);
        RunFrames(1);
        auto target = element->transform().Find("Tween1");
        ASSERT_NE(nullptr, target);

        EXPECT_LT(target->localScale().x, 1.2f);
        auto play = animations->PlayAnimations(Types::Out);
        if (!doNotAwait) {
            EXPECT_FLOAT_EQ(2.0f, target->localScale().x) << "every tween jumps to its end first";
        }
        // Without the pause the Out tween has run 0.03 of 0.4 seconds, so its scale is about
        // 1.075, well below 1.2.
        AdvanceSeconds(0.03);
        if (doNotAwait) {
            EXPECT_LT(target->localScale().x, 1.2f) << "restarted at once";
        } else {
            EXPECT_FLOAT_EQ(2.0f, target->localScale().x) << "still in the 50 ms pause";
            EXPECT_GT(animations->TimeRemaining(), 0);
            EXPECT_LE(animations->TimeRemaining(), 50);
        }
        // Counts the 0.03 seconds already advanced since the play began.
        double elapsed = 0.03;
        while (animations->IsAnimationPlaying() && elapsed < 5.0) {
            AdvanceSeconds(0.01);
            elapsed += 0.01;
        }
        // The tolerance is half the 50 ms pause, so a run with the wrong pause falls outside it.
        EXPECT_NEAR(doNotAwait ? 0.4 : 0.45, elapsed, 0.025) << (doNotAwait ? "no pause" : "pause");
        // The next round's Make overwrites element, so this round's object has to be destroyed
        // here; TearDown sees only the last one.
        Platform::Destroy(element);
        RunFrames(1);
    }
}

TEST_F(UIElementAnimationsTest, AnOutThatInterruptsAnInHalfWayWaitsHalfItsTime) {
    // doNotAwait keeps the 50 ms pause out of the measurement, which leaves 0.8 * 0.5 = 0.4
    // seconds for the Out play.
    auto animations = Make({{Types::In, 1.0f}, {Types::Out, 0.8f}}, true);
    RunFrames(1);
    auto in = animations->PlayAnimations(Types::In);
    AdvanceSeconds(0.5);
    auto inTarget = element->transform().Find("Tween0");
    EXPECT_NEAR(1.5f, inTarget->localScale().x, 0.05f);

    const double outTime = TimeToEnd(animations, Types::Out);
    EXPECT_FLOAT_EQ(2.0f, inTarget->localScale().x) << "the In tweens jumped to their end";
    EXPECT_NEAR(0.4, outTime, 0.03);
}

TEST_F(UIElementAnimationsTest, EveryTweenOnASharedObjectBecomesAnEntryOfTheSameKind) {
    element = Platform::SceneObject::Create("Element");
    element->SetActive(false);
    auto animations = element->AddComponent<UIElementAnimations>();
    auto shared = Platform::SceneObject::Create("Shared", &element->transform());
    animations->AddAnimation(Types::Out, AddScale(*shared, 0.2f, 0.0f));
    AddScale(*shared, 0.6f, 0.0f);
    AddScale(*shared, 0.4f, 0.1f);
    animations->AddAnimation(Types::In, nullptr);
    element->SetActive(true);

    ASSERT_EQ(3u, animations->Animations().size()) << "the missing entry is dropped";
    for (const auto& entry : animations->Animations()) {
        EXPECT_EQ(Types::Out, entry.Type);
    }
    EXPECT_FLOAT_EQ(0.6f, animations->GetAnimationDuration(Types::Out, true));
    RunFrames(1);
    auto play = animations->PlayAnimations(Types::Out);
    ASSERT_NE(nullptr, animations->AnimationPlaying());
    EXPECT_FLOAT_EQ(0.6f, animations->AnimationPlaying()->Duration());
}

// No frame runs before the play, so it counts as playing while its tweens are still to be made.
// Advancing 0.3 seconds for a 0.2 second tween leaves room for that start.
TEST_F(UIElementAnimationsTest, APlayWaitsForTheTweensToExist) {
    auto animations = Make({{Types::In, 0.2f}});
    auto play = animations->PlayAnimations(Types::In);
    EXPECT_TRUE(animations->IsAnimationPlaying());
    EXPECT_FALSE(play.IsCompleted());
    AdvanceSeconds(0.3);
    EXPECT_TRUE(play.IsCompleted());
    EXPECT_FALSE(animations->IsAnimationPlaying());
}

TEST_F(UIElementAnimationsTest, DestroyingTheElementEndsAWaitingPlayQuietly) {
    for (bool beforeTweensExist : {false, true}) {
        // Two seconds is far longer than the time advanced below, so the play can complete only
        // because of the destroy.
        auto animations = Make({{Types::In, 2.0f}});
        if (!beforeTweensExist) {
            RunFrames(1);
        }
        auto play = animations->PlayAnimations(Types::In);
        AdvanceSeconds(0.1);
        Platform::Destroy(element);
        RunFrames(2);
        EXPECT_TRUE(play.IsCompleted());
        EXPECT_FALSE(play.IsFaulted());
        // The local pointer keeps the component object alive after its element is destroyed, so
        // its state can still be asked.
        EXPECT_FALSE(animations->IsAnimationPlaying());
        EXPECT_EQ(0, animations->TimeRemaining());
    }
}

} // namespace
