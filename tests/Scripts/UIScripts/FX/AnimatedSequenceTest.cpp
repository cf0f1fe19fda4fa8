/*
 * Checks the patterns AnimatedSequence plays over a row of images, and the Blink tween from
 * Tweeners on its own. MakeRow builds the row and returns the component, PlaySequence starts a
 * pattern and returns its length, and AdvanceSeconds moves the clock so that alphas or tween state
 * can be read at a chosen moment. Tweens are reached through static calls, so TearDown kills them
 * between tests.
 */
#include "Scripts/UIScripts/FX/AnimatedSequence.h"
#include "Scripts/UIScripts/UiUtils/Tweeners.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Platform::SceneObject;
using ZiBPlatform::UI::FX::AnimatedSequence;
using ZiBPlatform::UI::Utils::Tweeners;

class AnimatedSequenceTest : public TestSupport::LoopFixture {
protected:
    // Tweens are killed while the row and its images still exist and before the base fixture takes
    // the loop down.
    void TearDown() override {
        Platform::Tweens::KillAll();
        LoopFixture::TearDown();
    }

    std::shared_ptr<AnimatedSequence> MakeRow(int count) {
        row = SceneObject::Create("Dots");
        auto sequence = row->AddComponent<AnimatedSequence>();
        for (int i = 0; i < count; ++i) {
            // The same loop fills images and _objectArray, so images[i] belongs to object i of the
            // sequence; the alpha checks rely on that order.
            auto dot = SceneObject::Create("Dot", &row->transform());
            images.push_back(dot->AddComponent<Platform::UI::Image>());
            sequence->_objectArray.push_back(dot);
        }
        return sequence;
    }

    std::shared_ptr<SceneObject> row;
    std::vector<std::shared_ptr<Platform::UI::Image>> images;
};

struct LengthCase {
    AnimatedSequence::SequenceType type;
    int objects;
    float duration, delay, fade;
    int loops;
    float expected;
};

class PatternLength : public AnimatedSequenceTest, public ::testing::WithParamInterface<LengthCase> {};

// Only the returned length is compared, so no time is advanced. For the Blink row, 0.5 + max(0.3,
// 0.2) = 0.8 s per loop, times 2 loops gives 1.6 s.
TEST_P(PatternLength, ReturnsTheSecondsItTakes) {
    const auto& c = GetParam();
    auto sequence = MakeRow(c.objects);
    EXPECT_FLOAT_EQ(c.expected, sequence->PlaySequence(c.type, c.duration, c.delay, c.fade, c.loops));
}

using Type = AnimatedSequence::SequenceType;
INSTANTIATE_TEST_SUITE_P(AnimatedSequence, PatternLength,
                         ::testing::Values(LengthCase{Type::Trail, 4, 0.5f, 0.1f, 0.2f, 2, 5.0f},
                                           // duration, then the longer of delay and the fade back, per loop
                                           LengthCase{Type::Blink, 3, 0.5f, 0.3f, 0.2f, 2, 1.6f},
                                           LengthCase{Type::AlternatingBlink, 2, 0.4f, 0.1f, 0.2f, 1, 0.6f},
                                           LengthCase{Type::Walk, 3, 0.2f, 0.1f, 0.05f, 2, 2.4f}));

TEST_F(AnimatedSequenceTest, AlternatingBlinkStartsEvenOnOddOff) {
    auto sequence = MakeRow(4);
    sequence->PlaySequence(Type::AlternatingBlink, 1.0f, 1.0f, 0.1f, 1);
    // Read with no frame run in between: PlaySequence itself must set the starting alphas.
    EXPECT_FLOAT_EQ(1.0f, images[0]->color().a);
    EXPECT_FLOAT_EQ(0.0f, images[1]->color().a);
    // Half of the 1 s duration, so the first phase still holds and the second pair shows the same
    // even and odd split.
    AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(0.0f, images[2]->color().a);
    EXPECT_FLOAT_EQ(1.0f, images[3]->color().a);
}

TEST_F(AnimatedSequenceTest, DisablingStopsThePattern) {
    auto sequence = MakeRow(2);
    // With -1 loops the pattern does not end by itself, so only the disabling can explain the
    // missing tween below.
    sequence->PlaySequence(Type::Walk, 0.5f, 0.1f, 0.5f, -1);
    AdvanceSeconds(0.3);
    EXPECT_TRUE(Platform::Tweens::IsTweening(&row->transform()));
    sequence->SetEnabled(false);
    EXPECT_FALSE(Platform::Tweens::IsTweening(&row->transform()));
}

TEST_F(AnimatedSequenceTest, BlinkPlaysOnceForZeroOrOneLoops) {
    auto image = SceneObject::Create("Glow")->AddComponent<Platform::UI::Image>();
    for (int loops : {0, 1}) {
        auto blink = Tweeners::Blink(*image, 0.0f, 1.0f, 0.0f, 0.0f, 0.25f, 0.25f, loops);
        EXPECT_FLOAT_EQ(0.5f, blink->Duration(true)) << loops; // no holds: the fade back follows at once
        blink->Kill();
    }
    auto three = Tweeners::Blink(*image, 0.2f, 1.0f, 0.1f, 0.3f, 0.25f, 0.25f, 3);
    // One loop is 0.1 + 0.3 of holds plus 0.25 + 0.25 of fades; false leaves the loop count out.
    EXPECT_FLOAT_EQ(0.9f, three->Duration(false));
    EXPECT_EQ(3, three->Loops());
    // 0.3 s lies after the 0.25 s fade in and within the hold that follows it.
    AdvanceSeconds(0.3);
    EXPECT_FLOAT_EQ(1.0f, image->color().a); // holding at the end alpha
}

} // namespace
