/*
 * Runs the bonus wheel's parts, largely on simulated time: segment creation, spin, winning flash,
 * chase of blinks, pointer kicks and the daily rewards slot. The fixture wires a radial layout and
 * a segment handler onto one wheel object. Initialize has to come first, since it turns reward
 * settings into the segments that StartSpin, FlashWinningSegment and BlinkSegments then work on.
 * Tests advance the clock and read angles and colours back, while ended counts finished spins. The
 * pointer helper is fed angles directly and needs no scene.
 */
#include "Core/CoreTestFixture.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tween.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Popups/BonusWheel/BonusWheelFlipperAnimationHelper.h"
#include "Scripts/UIScripts/Popups/BonusWheel/BonusWheelPopup.h"
#include "Scripts/UIScripts/Popups/BonusWheel/BonusWheelSegmentHandler.h"
#include "Scripts/UIScripts/Popups/BonusWheel/BonusWheelSegmentTemplate.h"
#include "Scripts/UIScripts/Popups/BonusWheel/CustomRadialLayout.h"
#include "Scripts/UIScripts/Popups/BonusWheel/DailyRewardsSegmentTemplate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Managers::Rewards::DailyRewardsResponse;
using VIDazedize::Managers::Rewards::RewardSettings;
using VIDazedize::UI::Handlers::BonusWheelSegmentHandler;
using VIDazedize::UI::Managers::Popups::BonusWheelPopup;
using VIDazedize::UI::Templates::BonusWheelSegmentTemplate;
using VIDazedize::UI::Utils::BonusWheelFlipperAnimationHelper;
using VIDazedize::UI::Utils::CustomRadialLayout;
using VIDazedize::UI::Utils::RotationDirections;
using Pair = TGDataAccess::Models::Tuple<Decimal, int>;

namespace {

// Maps an angle into 0 up to 360. fmod keeps the sign of its input, so −45 stays −45 and needs the
// added turn to become 315.
float Normalised(float degrees) {
    float angle = std::fmod(degrees, 360.0f);
    return angle < 0.0f ? angle + 360.0f : angle;
}

// Builds settings with rewards of 10, 20, 30 and so on, one per segment. Wheel(0) gives a list
// that is present but empty, which differs from no settings at all. The currency list is left
// unset.
std::shared_ptr<RewardSettings> Wheel(int segments) {
    auto settings = std::make_shared<RewardSettings>();
    settings->roulettePossibleRewards = std::vector<Pair>{};
    for (int i = 0; i < segments; ++i) {
        settings->roulettePossibleRewards->push_back({Decimal(10 * (i + 1)), 1});
    }
    return settings;
}

// A wheel built as the popup's template builds it, with the real segment template.
class BonusWheelSegmentsTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        // Registers the segment template that _segmentTemplateKey names, which Initialize needs in
        // order to create segments. The registry is static, so TearDown clears it again.
        BonusWheelPopup::RegisterTemplates();
        wheel = SceneObject::Create("Wheel");
        wheel->AddComponent<UI::RectTransform>()->SetSizeDelta({760.0f, 760.0f});
        layout = wheel->AddComponent<CustomRadialLayout>();
        layout->SetRadius(270.0f);
        layout->SetStartAngle(90.0f);
        layout->SetMaxAngle(-360.0f);
        handler = wheel->AddComponent<BonusWheelSegmentHandler>();
        handler->_layout = layout;
        handler->_parent = &wheel->transform();
        handler->_segmentTemplateKey = BonusWheelPopup::SegmentTemplateKey;
        handler->_wheelSegmentSprites = {"S0", "S1", "S2"};
        handler->OnSpinAnimationEndedEvent = [this] { ++ended; };
    }
    void TearDown() override {
        Templates::Clear();
        CoreTestFixture::TearDown();
    }
    const std::vector<std::shared_ptr<BonusWheelSegmentTemplate>>& Segments() const {
        return handler->InstancedTemplates();
    }

    std::shared_ptr<SceneObject> wheel;
    std::shared_ptr<CustomRadialLayout> layout;
    std::shared_ptr<BonusWheelSegmentHandler> handler;
    int ended = 0;
};

} // namespace

TEST_F(BonusWheelSegmentsTest, SegmentsTakeSpritesInTurnTheirAmountAndTheirCurrencysIcon) {
    auto settings = Wheel(8);
    (*settings->roulettePossibleRewards)[0].Item1 = Decimal::Parse("12.9");
    settings->roulettePossibleRewardsCurrency =
        std::vector<CurrencyType>{CurrencyType::TicketsMajor, CurrencyType::TicketsMinor, CurrencyType::None};
    handler->Initialize(settings);
    ASSERT_EQ(8u, Segments().size());
    const char* sprites[] = {"S0", "S1", "S2", "S0", "S1", "S2", "S0", "S1"};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(std::optional<int>(static_cast<int>(i)), Segments()[i]->Index());
        EXPECT_EQ(sprites[i], Segments()[i]->_image->sprite()) << i;
        // Each faces its own place: −360·i/8.
        EXPECT_NEAR(Normalised(-45.0f * static_cast<float>(i)),
                    Normalised(Segments()[i]->transform().eulerAngles().z), 0.01f)
            << i;
    }
    // The amount 12.9 loses its fraction instead of being rounded to 13.
    EXPECT_EQ("x12", Segments()[0]->_rewardText->text());
    EXPECT_EQ("x20", Segments()[1]->_rewardText->text());
    // A currency named, beyond the list, or None: the coin's icon for the last two.
    EXPECT_EQ("icon_ticket_major", Segments()[0]->_rewardImage->AssetLookupKey);
    EXPECT_EQ("icon_ticket_minor", Segments()[1]->_rewardImage->AssetLookupKey);
    EXPECT_EQ("icon_screw", Segments()[2]->_rewardImage->AssetLookupKey);
    EXPECT_EQ("icon_screw", Segments()[7]->_rewardImage->AssetLookupKey);

    // A new table replaces the segments.
    handler->Initialize(Wheel(3));
    EXPECT_EQ(3u, Segments().size());
    handler->Initialize(nullptr);
    EXPECT_EQ(3u, Segments().size()) << "no settings: nothing is rebuilt";
}

// The target is the full turns plus the rolled segment's share of a turn: 10 · 360 + 3 · 45 = 3735
// for segment 3 of 8, and 10 · 360 + 60 = 3660 for segment 1 of 6.
TEST_F(BonusWheelSegmentsTest, TheSpinLandsTheRolledSegmentWhereSegmentZeroStarted) {
    EXPECT_FLOAT_EQ(3735.0f, BonusWheelSegmentHandler::SpinTargetAngle(8, 3, 10, 0.0f));
    EXPECT_FLOAT_EQ(3600.0f, BonusWheelSegmentHandler::SpinTargetAngle(8, 0, 10, 0.0f));
    EXPECT_FLOAT_EQ(3660.0f, BonusWheelSegmentHandler::SpinTargetAngle(6, 1, 10, 0.0f));
    handler->Initialize(Wheel(8));
    auto spin = std::make_shared<DailyRewardsResponse>();
    spin->IndexWon = 3;
    handler->StartSpin(spin);
    AdvanceSeconds(2.5);
    EXPECT_TRUE(handler->IsSpinning());
    EXPECT_EQ(0, ended);
    // 5.1 s in all. The spin ends somewhere between 2.5 s and this point, and its callback must
    // have run exactly once.
    AdvanceSeconds(2.6);
    EXPECT_EQ(1, ended);
    // 3735 less ten turns is 135. Segment 3 began at −135, so the wheel's rotation brings it to 0.
    EXPECT_NEAR(135.0f, Normalised(wheel->transform().localEulerAngles().z), 0.05f);
    // Segment 3 now sits where segment 0 started (the top).
    EXPECT_NEAR(0.0f, Normalised(Segments()[3]->transform().eulerAngles().z + 0.01f) - 0.01f, 0.05f);
}

TEST_F(BonusWheelSegmentsTest, ASpinWithoutDataDoesNothingAndStoppingReturnsToRest) {
    auto spin = std::make_shared<DailyRewardsResponse>();
    handler->StartSpin(spin);
    EXPECT_TRUE(Log().Contains(LogType::Error, "Cannot start spin, no reward data"));
    // Three ways of having nothing to spin are tried: no Initialize at all above, an empty table
    // here, and a null response on a wheel of four below.
    handler->Initialize(Wheel(0));
    handler->StartSpin(spin);
    EXPECT_FALSE(handler->IsSpinning()) << "a wheel without segments is not spun";
    handler->Initialize(Wheel(4));
    handler->StartSpin(nullptr);
    EXPECT_FALSE(handler->IsSpinning());
    spin->IndexWon = 2;
    handler->StartSpin(spin);
    AdvanceSeconds(1.0);
    handler->StopSpin();
    // Adding 0.01 before normalising and taking it off afterwards keeps a tiny negative angle near
    // 0; without it −0.005 would become 359.995 and fail.
    EXPECT_NEAR(0.0f, Normalised(wheel->transform().localEulerAngles().z + 0.01f) - 0.01f, 0.01f);
    // With the second before the stop this makes 6 s, longer than the 5.1 s within which a whole
    // spin ends, so a callback left over would have been counted.
    AdvanceSeconds(5.0);
    EXPECT_EQ(0, ended) << "a stopped spin never ends";
}

TEST_F(BonusWheelSegmentsTest, TheFlashLastsThreeQuartersOfASecondAndLeavesTheSegmentLit) {
    handler->Initialize(Wheel(4));
    // A reference into segment 2, to be used only while no further Initialize replaces the
    // segments.
    const auto& glow = Segments()[2]->_glow;
    EXPECT_EQ(BonusWheelSegmentTemplate::DefaultDarkColor, glow->color());
    EXPECT_FLOAT_EQ(0.75f, handler->FlashWinningSegment(2));
    AdvanceSeconds(0.8);
    EXPECT_EQ(BonusWheelSegmentTemplate::DefaultLightColor, glow->color());
    EXPECT_EQ(BonusWheelSegmentTemplate::DefaultDarkColor, Segments()[1]->_glow->color());
}

// Eight segments times three rounds make 24 blinks starting 0.1 s apart. The last starts at 23 ·
// 0.1 = 2.3 s and the whole lasts 2.61 s, which leaves 0.31 s for one blink.
TEST_F(BonusWheelSegmentsTest, TheChaseRunsThreeTimesAroundOneSegmentEveryTenthOfASecond) {
    handler->Initialize(Wheel(8));
    handler->BlinkSegments();
    ASSERT_TRUE(handler->BlinkSequence());
    EXPECT_NEAR(2.61f, handler->BlinkSequence()->Duration(), 0.001f);
    const auto& last = Segments()[7]->_glow;
    AdvanceSeconds(2.28);
    EXPECT_EQ(BonusWheelSegmentTemplate::DefaultDarkColor, last->color())
        << "its third blink starts at 2.3 s";
    // 2.42 s, inside the last blink; the next step goes to 2.67 s, past the end.
    AdvanceSeconds(0.14);
    EXPECT_EQ(BonusWheelSegmentTemplate::DefaultLightColor, last->color());
    AdvanceSeconds(0.25);
    EXPECT_EQ(BonusWheelSegmentTemplate::DefaultDarkColor, last->color());
    EXPECT_FALSE(handler->BlinkSequence()->IsActive()) << "the chase has ended by 2.61 s";
}

// Six segments are 60 degrees apart, so the trigger angles run 28, 88 and on to 28 + 5 · 60 = 328.
TEST(BonusWheelFlipper, SixSegmentsKickThePointerAtEachTriggerAngleOfEveryTurn) {
    BonusWheelFlipperAnimationHelper flipper;
    flipper.Initialize(6, RotationDirections::Counterclockwise);
    EXPECT_EQ(60, flipper.StepAngleDelta());
    EXPECT_EQ(-1, flipper.DirectionSign());
    EXPECT_EQ(28, flipper.FirstStepAngleToHit());
    EXPECT_EQ(328, flipper.LastStepAngleToHit());
    std::vector<float> kicks;
    for (int turn = 0; turn < 2; ++turn) {
        // Half-degree steps are exact in a float, so the recorded angles can be compared with ==.
        // A kick comes at the first step beyond its trigger, 28.5 for 28, except the last, which
        // comes at 328 itself. The second turn starts again from 0 and must give the same list.
        for (float w = 0.0f; w < 360.0f; w += 0.5f) {
            const int before = flipper.Kicks();
            flipper.UpdateAnimation(w);
            if (flipper.Kicks() != before) {
                kicks.push_back(w);
            }
        }
    }
    const std::vector<float> once{28.5f, 88.5f, 148.5f, 208.5f, 268.5f, 328.0f};
    std::vector<float> expected = once;
    expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(expected, kicks);

    // Clockwise (or unset) moves the trigger points the other way.
    flipper.Initialize(6, RotationDirections::Clockwise);
    EXPECT_EQ(32, flipper.FirstStepAngleToHit());
    EXPECT_EQ(332, flipper.LastStepAngleToHit());
}

// One slot is initialized four times, so each look must replace the one before. final picks the
// pair of sprites and reached the one within it.
TEST_F(BonusWheelSegmentsTest, ADailyRewardsDayTakesTheLookOfItsPlaceAndItsTexts) {
    using VIDazedize::UI::Templates::DailyRewardsSegmentDTO;
    using VIDazedize::UI::Templates::DailyRewardsSegmentTemplate;
    auto object = SceneObject::Create("Day");
    object->AddComponent<UI::Image>();
    auto day = object->AddComponent<DailyRewardsSegmentTemplate>();
    // Reset looks for the Image on the slot's own object, so the Image has to be added first.
    day->Reset();
    ASSERT_TRUE(day->_image) << "the slot takes its object's image";
    day->_dayText = SceneObject::Create("DayText")->AddComponent<UI::Text>();
    day->_rewardValueText = SceneObject::Create("Value")->AddComponent<UI::Text>();
    day->_currentOrPastDaySprite = "reached";
    day->_futureDaySprite = "ahead";
    day->_finalCurrentOrPastDaySprite = "final reached";
    day->_finalFutureDaySprite = "final ahead";

    struct Case {
        bool reached, final;
        const char* sprite;
    };
    for (const auto& c : std::vector<Case>{{true, false, "reached"},
                                           {false, false, "ahead"},
                                           {true, true, "final reached"},
                                           {false, true, "final ahead"}}) {
        day->Initialize(DailyRewardsSegmentDTO{c.reached, c.final, 7, 1250});
        EXPECT_EQ(c.sprite, day->_image->sprite());
        EXPECT_EQ("Day 7", day->_dayText->text());
        EXPECT_EQ("1250", day->_rewardValueText->text());
        EXPECT_TRUE(day->Initialized());
    }
    day->Dispose();
    EXPECT_FALSE(day->Initialized());
}
