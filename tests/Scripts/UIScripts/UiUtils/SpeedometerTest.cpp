/*
 * Builds a gauge from its registered template, feeds it multipliers and checks the needle angle,
 * label colours, darkeners, glows and texts that result. A parameterised suite sends a table of
 * multipliers through the rounding, while the other tests cover the doubled state, arrays of the
 * wrong length, the animated swing, logged failures and disabling in mid-swing. The fixture must
 * have registered the template before a gauge is made. Animated tests step the loop with RunFrames
 * and AdvanceSeconds, because the swing moves on with frame time.
 */
#include "Scripts/UIScripts/UiUtils/Speedometer.h"

#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Settings/LeaguesSettingsBase.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Task.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

#include <gtest/gtest.h>
#include <limits>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Platform::Color;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::RequestHandler;
using ZiBPlatform::UI::Utils::Speedometer;

class SpeedometerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        // MakeGauge instantiates by key, so the template has to be known before a test body runs.
        Speedometer::RegisterTemplate();
    }
    void TearDown() override {
        // Removed again so that the next test's SetUp registers the key afresh.
        Platform::Templates::Unregister(Speedometer::TemplateKey);
        CoreTestFixture::TearDown();
    }

    // The instantiated hierarchy is held by the root member, so it outlives this call. A second
    // call in the same test would replace it.
    std::shared_ptr<Speedometer> MakeGauge() {
        root = Platform::Templates::Instantiate(Speedometer::TemplateKey);
        return root->GetComponent<Speedometer>();
    }

    // Brings the Euler reading into the signed range of the table: 320 becomes -40, while 80 and
    // 180 stay as they are.
    static float NeedleAngle(const Speedometer& gauge) {
        float z = gauge._arrow->transform().localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }

    static bool IsWhite(const Platform::UI::Text& label) { return label.color() == Color::white(); }

    std::shared_ptr<Platform::SceneObject> root;
};

struct RoundingCase {
    float multiplier;
    // May lie outside 0 to 4. The loop over the five labels then finds no reached one, so all of
    // them must be grey and darkened.
    int segment;
    float angle;
};

class SegmentRounding : public SpeedometerTest, public ::testing::WithParamInterface<RoundingCase> {};

TEST_P(SegmentRounding, PointsTheNeedleAtTheRoundedSegment) {
    const auto& c = GetParam();
    EXPECT_EQ(c.segment, Speedometer::SegmentIndex(c.multiplier));
    auto gauge = MakeGauge();
    EXPECT_FLOAT_EQ(c.angle, gauge->GetRotationForMultiplier(c.multiplier));
    // Without animation the returned task is already complete, so needle, labels and darkeners can
    // be read with no frame run.
    auto done = gauge->SetArrowRotation(c.multiplier, false);
    EXPECT_TRUE(done.IsCompleted());
    // The angle is read back through the transform's rotation, hence a tolerance where the
    // computed angle above is compared as a plain float.
    EXPECT_NEAR(c.angle, NeedleAngle(*gauge), 1e-3f);
    // The reached label is white with its darkener hidden; the others grey and darkened.
    for (int i = 0; i < 5; ++i) {
        const bool reached = i == c.segment;
        EXPECT_EQ(reached, IsWhite(*gauge->_multiplierNumbers[i])) << i;
        EXPECT_EQ(!reached, gauge->_segmentDarkeners[i]->activeSelf()) << i;
    }
}

// The index is the rounded multiplier less one, and the angle is 80 - 40 * index inside the dial.
// For 3.5 the rounding gives 4, the index 3 and the angle 80 - 120 = -40; 2.5 rounds down to 2, so
// index 1 and 40. Large values stop at index 999 and negative ones at -1, the same as for 0.
INSTANTIATE_TEST_SUITE_P(Speedometer, SegmentRounding,
                         ::testing::Values(RoundingCase{1.0f, 0, 80.0f}, RoundingCase{2.0f, 1, 40.0f},
                                           RoundingCase{3.0f, 2, 0.0f}, RoundingCase{4.0f, 3, -40.0f},
                                           RoundingCase{5.0f, 4, -80.0f},
                                           // halves go to the even neighbour
                                           RoundingCase{2.5f, 1, 40.0f}, RoundingCase{3.5f, 3, -40.0f},
                                           RoundingCase{1.5f, 1, 40.0f}, RoundingCase{4.5f, 3, -40.0f},
                                           RoundingCase{3.7f, 3, -40.0f},
                                           // out of the dial: the first segment's angle, no label lit
                                           RoundingCase{0.0f, -1, 80.0f}, RoundingCase{7.0f, 6, 80.0f},
                                           // not a multiplier a dial can show: clamped, never cast raw
                                           RoundingCase{std::numeric_limits<float>::quiet_NaN(), -1, 80.0f},
                                           RoundingCase{std::numeric_limits<float>::infinity(), 999, 80.0f},
                                           RoundingCase{-std::numeric_limits<float>::infinity(), -1, 80.0f},
                                           RoundingCase{1e30f, 999, 80.0f}, RoundingCase{-1e30f, -1, 80.0f},
                                           RoundingCase{-3.0f, -1, 80.0f}));

TEST_F(SpeedometerTest, DoubledStateMultipliesByTheLeaguesSetting) {
    auto settings = std::make_shared<VIDazedize::Settings::LeaguesSettingsBase>();
    settings->LeagueAdMultiplier = 3.0f;
    // The setting reaches the gauge as the answer to a request on the bus, so the listener is in
    // place before the gauge is made. The lambda holds its own shared pointer to the settings.
    Bus().SetRequestListener(CoreEvents::VIDazedizeAppSettings::Request_GetLeaguesSettings,
                             RequestHandler(this, "leagues", [settings](const Platform::ArgsPtr&) {
                                 return Platform::Value(settings);
                             }));
    auto gauge = MakeGauge();
    // The values 1 to 5 times 3, available before the doubled state has been switched on.
    EXPECT_EQ((std::vector<float>{3, 6, 9, 12, 15}), gauge->X2MultiplierValues());

    gauge->SetX2Multiplier();
    EXPECT_TRUE(gauge->_x2Fx->activeSelf());
    EXPECT_EQ("x3", gauge->_multiplierNumbers[0]->text());
    EXPECT_EQ("x15", gauge->_multiplierNumbers[4]->text());
    EXPECT_EQ(Speedometer::StandardLook().X2SegmentColors, gauge->SegmentColors());
    // Checks the image itself as well, since the colour list could change without being applied to
    // the segments.
    EXPECT_EQ(Speedometer::StandardLook().X2SegmentColors[2], gauge->_segments[2]->color());

    // Going back has to undo the effect object, the label texts and the segment colours alike.
    gauge->SetDefaultMultiplier();
    EXPECT_FALSE(gauge->_x2Fx->activeSelf());
    EXPECT_EQ("x1", gauge->_multiplierNumbers[0]->text());
    EXPECT_EQ(Speedometer::StandardLook().DefaultSegmentColors[4], gauge->_segments[4]->color());
}

TEST_F(SpeedometerTest, WithoutSettingsTheAdMultiplierIsTwo) {
    auto gauge = MakeGauge();
    // No listener answers the settings request here, so the factor falls back to 2.
    EXPECT_EQ((std::vector<float>{2, 4, 6, 8, 10}), gauge->X2MultiplierValues());
    // Fractions appear in the label just where there are any: 1.5 gives x1.5, but 2 gives x2
    // without decimals.
    gauge->SetMultiplierValues({1.5f, 2, 2.5f, 3, 3.5f});
    EXPECT_EQ("x1.5", gauge->_multiplierNumbers[0]->text());
    EXPECT_EQ("x2", gauge->_multiplierNumbers[1]->text());
}

TEST_F(SpeedometerTest, ShortArraysChangeNothing) {
    auto gauge = MakeGauge();
    // Four values for five labels are refused as a whole: even the first label, for which a value
    // was given, does not become x9.
    gauge->SetMultiplierValues({9, 9, 9, 9});
    EXPECT_EQ("x1", gauge->_multiplierNumbers[0]->text());
    EXPECT_EQ((std::vector<float>{1, 2, 3, 4, 5}), gauge->MultiplierValues());
    const Color before = gauge->_segments[0]->color();
    gauge->SetSegmentColors({Color::white()});
    EXPECT_EQ(before, gauge->_segments[0]->color());
}

TEST_F(SpeedometerTest, AnimatedSwingLightsTheLabelAndFlashesTheTruncatedGlow) {
    auto gauge = MakeGauge();
    // The two roundings differ on purpose of the check: 3.7 rounds to 4 and lights label index 3,
    // but truncates to 3 and flashes glow index 2.
    auto swing = gauge->SetArrowRotation(3.7f, true);
    RunFrames(1);
    // During the swing every label is grey and nothing is darkened.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(IsWhite(*gauge->_multiplierNumbers[i]));
        EXPECT_FALSE(gauge->_segmentDarkeners[i]->activeSelf());
    }
    // Long enough for the needle to arrive, but not for the flashes that follow. The task covers
    // both, so it is still open below.
    AdvanceSeconds(0.55);
    EXPECT_NEAR(-40.0f, NeedleAngle(*gauge), 1e-3f);
    EXPECT_TRUE(IsWhite(*gauge->_multiplierNumbers[3]));
    EXPECT_TRUE(gauge->_segmentDarkeners[2]->activeSelf());
    // The glow of the third segment (3.7 truncated) flashes three times, 0.75 s, then hides.
    EXPECT_TRUE(gauge->_segmentGlows[2]->gameObject().activeSelf());
    EXPECT_FALSE(gauge->_segmentGlows[3]->gameObject().activeSelf());
    EXPECT_FALSE(swing.IsCompleted());
    // Longer than the 0.75 s of flashing, so the glow is over even if it started just before the
    // checks above.
    AdvanceSeconds(0.8);
    EXPECT_TRUE(swing.IsCompleted());
    EXPECT_FALSE(gauge->_segmentGlows[2]->gameObject().activeSelf());
}

TEST_F(SpeedometerTest, FailuresAreLoggedAndTheTaskStillCompletes) {
    auto gauge = MakeGauge();
    // There is no glow for 9. The error is logged and swallowed, so a caller awaiting the task
    // sees normal completion and no fault.
    auto flash = gauge->FlashSegmentGlow(9, 1);
    EXPECT_TRUE(flash.IsCompleted());
    EXPECT_FALSE(flash.IsFaulted());
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "Error in FlashSegmentGlow of Speedometer"));

    // Without an arrow the swing fails inside the call itself, so the task is complete although no
    // frame has run.
    gauge->_arrow = nullptr;
    auto swing = gauge->SetArrowRotation(2.0f, true);
    EXPECT_TRUE(swing.IsCompleted());
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "Error in SetArrowRotation of Speedometer"));
}

TEST_F(SpeedometerTest, DisablingStopsTheSwingWhereItIs) {
    auto gauge = MakeGauge();
    auto swing = gauge->SetArrowRotation(5.0f, true);
    AdvanceSeconds(0.1);
    // Disabling also completes the task, so nobody awaiting the swing is left hanging.
    gauge->SetEnabled(false);
    EXPECT_TRUE(swing.IsCompleted());
    const float stopped = NeedleAngle(*gauge);
    AdvanceSeconds(1);
    // A whole second later the needle has not moved, which shows the tween was stopped and not
    // merely hidden.
    EXPECT_FLOAT_EQ(stopped, NeedleAngle(*gauge));
    // The label for 5.0 is lit on arrival, and this swing never arrived.
    EXPECT_FALSE(IsWhite(*gauge->_multiplierNumbers[4]));
}

TEST_F(SpeedometerTest, SetArrowRotationByIndexGreysEverything) {
    auto gauge = MakeGauge();
    // Lights label 1 first, so that the call by index has something to grey out.
    auto lit = gauge->SetArrowRotation(2.0f, false);
    // The int argument selects the overload that takes a segment index: index 3 gives 80 - 3 * 40
    // = -40, where multiplier 3 would give 0.
    gauge->SetArrowRotation(3);
    EXPECT_NEAR(-40.0f, NeedleAngle(*gauge), 1e-3f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(IsWhite(*gauge->_multiplierNumbers[i]));
        EXPECT_FALSE(gauge->_segmentDarkeners[i]->activeSelf());
    }
}

} // namespace
