/*
 * Checks a radial layout by the angles it gives its children and a shine effect by the colour it
 * puts on an Image. The radial tests build a wheel through one helper, run the layout, then
 * compare each child's anchored position with a point on the circle. The shine tests move time
 * forward in steps chosen to land inside a delay, inside a sweep or after the end, so their
 * numbers depend on the durations set just before.
 */
#include "Platform/Runtime/Mathf.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RadialLayoutGroup.h"
#include "Platform/UI/UIShineEffect.h"
#include "UITestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace UITest;

namespace {

class RadialLayoutTest : public UIFixture {
protected:
    // Leaves the component in group and the children in items in creation order, so items[2] is
    // "Item2". The layout is not run here; each test triggers it after its own changes.
    std::shared_ptr<RectTransform> Wheel(int children, float startAngle, float minAngle, float maxAngle) {
        auto wheel = MakeRect("Wheel");
        wheel->SetSizeDelta({400.0f, 400.0f});
        group = wheel->gameObject().AddComponent<RadialLayoutGroup>();
        group->SetRadius(100.0f);
        group->SetStartAngle(startAngle);
        group->SetMinAngle(minAngle);
        group->SetMaxAngle(maxAngle);
        for (int i = 0; i < children; ++i) {
            items.push_back(MakeRect("Item" + std::to_string(i), wheel));
        }
        return wheel;
    }
    // Angle 0 points right and angles grow counter-clockwise: 90 degrees at radius 100 expects (0,
    // 100).
    static void ExpectAt(const RectTransform& rect, float angleDegrees, float radius) {
        const float a = angleDegrees * Mathf::Deg2Rad;
        EXPECT_NEAR(std::cos(a) * radius, rect.anchoredPosition().x, 0.01f) << rect.gameObject().name();
        EXPECT_NEAR(std::sin(a) * radius, rect.anchoredPosition().y, 0.01f) << rect.gameObject().name();
    }

    std::shared_ptr<RadialLayoutGroup> group;
    std::vector<std::shared_ptr<RectTransform>> items;
};

TEST_F(RadialLayoutTest, AWholeTurnSpacesChildrenEvenlyFromTheStartAngle) {
    auto wheel = Wheel(4, 90.0f, 0.0f, -360.0f);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*wheel);
    // A full turn is split by the child count, -360 / 4 = -90 a step. Splitting it by the gaps,
    // -360 / 3 = -120, would put the last child on top of the first.
    const float expected[] = {90.0f, 0.0f, -90.0f, -180.0f};
    for (int i = 0; i < 4; ++i) {
        ExpectAt(*items[static_cast<size_t>(i)], expected[i], 100.0f);
    }
}

TEST_F(RadialLayoutTest, AnArcPutsTheEndsOnItsLimitsAndInactiveChildrenAreLeftOut) {
    auto wheel = Wheel(4, 0.0f, 0.0f, 180.0f);
    items[1]->gameObject().SetActive(false);
    group->CalculateRadial();
    // An open arc is split by the gaps between the three active children: 180 / 2 = 90.
    ExpectAt(*items[0], 0.0f, 100.0f);
    ExpectAt(*items[2], 90.0f, 100.0f);
    ExpectAt(*items[3], 180.0f, 100.0f);
    group->SetOnlyLayoutVisible(false);
    group->CalculateRadial();
    // With the inactive child counted again there are three gaps, 180 / 3 = 60, and that child is
    // placed as well.
    ExpectAt(*items[1], 60.0f, 100.0f);
    ExpectAt(*items[3], 180.0f, 100.0f);
}

class ShineEffectTest : public UIFixture {};

TEST_F(ShineEffectTest, ASweepLightsTheGraphicAfterItsFirstDelayAndStopRestoresItsColour) {
    auto rect = MakeRect("Shiny");
    auto image = rect->gameObject().AddComponent<Image>();
    const Color own{0.2f, 0.4f, 0.6f, 1.0f};
    image->SetColor(own);
    auto shine = rect->gameObject().AddComponent<UIShineEffect>();
    shine->SetDuration(1.0f);
    shine->SetBrightness(0.5f);
    shine->SetInitialPlayDelay(0.5f);
    shine->SetLoop(false);
    shine->Play();
    EXPECT_TRUE(shine->isPlaying());
    AdvanceSeconds(0.4);
    EXPECT_EQ(0.0f, shine->strength()) << "still in its first delay";
    EXPECT_EQ(own, image->color());
    // One second in all: 0.5 of delay, then 0.5 of the 1 second sweep, which is its middle.
    AdvanceSeconds(0.6);
    EXPECT_GT(shine->strength(), 0.8f) << "the highlight crosses the middle";
    EXPECT_GT(image->color().r, own.r);
    // Brightness 0.5 may take red at most half way from 0.2 to white: 0.2 + 0.8 * 0.5 = 0.6.
    EXPECT_LE(image->color().r, own.r + (1.0f - own.r) * 0.5f + 0.001f);
    shine->Stop();
    EXPECT_FALSE(shine->isPlaying());
    EXPECT_EQ(0.0f, shine->location());
    EXPECT_EQ(own, image->color());

    shine->Play();
    // Longer than the delay and the sweep together, 0.5 + 1.0.
    AdvanceSeconds(2.0);
    EXPECT_FALSE(shine->isPlaying()) << "one sweep without loop";
    EXPECT_EQ(own, image->color());
}

TEST_F(ShineEffectTest, ALoopingSweepRestartsAfterItsLoopDelayAndDisablingStopsIt) {
    auto rect = MakeRect("Shiny");
    auto image = rect->gameObject().AddComponent<Image>();
    auto shine = rect->gameObject().AddComponent<UIShineEffect>();
    shine->SetDuration(0.5f);
    shine->SetLoopDelay(1.0f);
    shine->Play();
    AdvanceSeconds(0.6);
    EXPECT_TRUE(shine->isPlaying());
    EXPECT_EQ(0.0f, shine->strength()) << "between sweeps";
    // At 1.8 seconds the second sweep, due at 0.5 + 1.0 = 1.5, is under way.
    AdvanceSeconds(1.2);
    EXPECT_GT(shine->location(), 0.0f);
    rect->gameObject().SetActive(false);
    EXPECT_FALSE(shine->isPlaying());
    EXPECT_EQ(Color::white(), image->color());
}

} // namespace
