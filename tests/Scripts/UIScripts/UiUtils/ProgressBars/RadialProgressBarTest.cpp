/*
 * Checks a bar whose value fills an arc between two angles, and what disabling such a bar does to
 * tweens aimed at it. A table of cases sets both angles before writing one value, then compares
 * the fill, the kept value and the end angle. The tween test lets an animation write the value
 * through the bar and deactivates the object halfway.
 */
#include "Scripts/UIScripts/UiUtils/ProgressBars/RadialProgressBar.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Platform::SceneObject;
using Platform::UI::Image;
using ZiBPlatform::UI::Utils::RadialProgressBar;

struct RadialCase {
    const char* name;
    float startAngle;
    float endAngle;
    float value;
    float expectedFill;
    // The end angle read back after the write; it differs from endAngle only where the end lay
    // before the start.
    float expectedEnd;
};

class RadialFillRule : public TestSupport::LoopFixture, public ::testing::WithParamInterface<RadialCase> {};

TEST_P(RadialFillRule, FillsTheArcBetweenTheAngles) {
    const auto& c = GetParam();
    auto object = SceneObject::Create("Radial");
    auto image = SceneObject::Create("Fill", &object->transform())->AddComponent<Image>();
    auto bar = object->AddComponent<RadialProgressBar>();
    bar->SetProgressFillImage(image);
    bar->SetStartAngle(c.startAngle);
    bar->SetEndAngle(c.endAngle);
    bar->SetValue(c.value);
    EXPECT_FLOAT_EQ(c.expectedFill, image->fillAmount());
    // The value reads back as written, even when the fill was held to the arc.
    EXPECT_FLOAT_EQ(c.value, bar->Value());
    EXPECT_FLOAT_EQ(c.expectedEnd, bar->EndAngle());
}

// Angles count as parts of 360 degrees, so 90 to 270 spans fills of 0.25 to 0.75. A value of 0
// therefore shows 0.25, not an empty image, and 0.5 gives 0.25 + 0.5 * 0.5 = 0.5.
INSTANTIATE_TEST_SUITE_P(RadialProgressBar, RadialFillRule,
                         ::testing::Values(RadialCase{"WholeCircleHalf", 0, 360, 0.5f, 0.5f, 360},
                                           RadialCase{"HalfArcMiddle", 90, 270, 0.5f, 0.5f, 270},
                                           RadialCase{"HalfArcEmpty", 90, 270, 0.0f, 0.25f, 270},
                                           RadialCase{"HalfArcFull", 90, 270, 1.0f, 0.75f, 270},
                                           RadialCase{"AboveOneStopsAtTheEnd", 90, 270, 1.5f, 0.75f, 270},
                                           RadialCase{"BelowZeroStopsAtTheStart", 90, 270, -1.0f, 0.25f, 270},
                                           // An end before the start is raised to it: the arc is empty.
                                           RadialCase{"EndBeforeStart", 270, 90, 0.5f, 0.75f, 270}),
                         [](const auto& info) { return std::string(info.param.name); });

class RadialProgressBarTest : public TestSupport::LoopFixture {};

// Any tween aimed at a bar (a caller animating its value) stops where it is when the bar is disabled.
TEST_F(RadialProgressBarTest, DisablingKillsTheTweensAimedAtTheBar) {
    auto object = SceneObject::Create("Radial");
    auto image = SceneObject::Create("Fill", &object->transform())->AddComponent<Image>();
    auto bar = object->AddComponent<RadialProgressBar>();
    bar->SetProgressFillImage(image);
    bool completed = false;
    auto* raw = bar.get();
    // The first argument is the tween's target, the key by which IsTweening finds it and disabling
    // kills it. The lambdas use a plain pointer, so the tween's callbacks don't keep the bar
    // alive; the local bar does that.
    Platform::Tweens::To<float>(
        *bar, [raw] { return raw->Value(); }, [raw](float v) { raw->SetValue(v); }, 1.0f, 1.0f)
        ->OnComplete([&completed] { completed = true; });
    AdvanceSeconds(0.5);
    float reached = bar->Value();
    // Shows that the tween really had moved the value, otherwise the comparison at the end would
    // prove nothing.
    ASSERT_GT(reached, 0.0f);
    object->SetActive(false);
    EXPECT_FALSE(Platform::Tweens::IsTweening(bar.get()));
    // Together with the first half second this exceeds the tween's one second, so a tween still
    // alive would have finished. An unset flag and an unchanged value show that it was killed, not
    // completed early.
    AdvanceSeconds(1.0);
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(reached, bar->Value());
}

} // namespace
