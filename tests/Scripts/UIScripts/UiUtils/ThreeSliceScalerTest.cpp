/*
 * Checks the pixels-per-unit multiplier that a sliced image gets from its sprite's size and
 * density and from the button's scaled extent. The first test calls the Tools helper directly; the
 * second lets the component trigger the scaling some frames after it was added. The fixture builds
 * the buttons and keeps their scene objects alive until teardown.
 */
#include "Scripts/UIScripts/UiUtils/ThreeSliceScaler.h"
#include "Scripts/UIScripts/UiUtils/Tools.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Platform::SceneObject;
using Platform::Vector2;
using Platform::UI::Image;
using Platform::UI::ImageType;
using ZiBPlatform::UI::Utils::ThreeSliceScaler;
using ZiBPlatform::UI::Utils::Tools;

class ThreeSliceScalerTest : public TestSupport::LoopFixture {
protected:
    void TearDown() override {
        // The objects are released while the loop they run in still exists.
        objects.clear();
        LoopFixture::TearDown();
    }
    std::shared_ptr<Image> Button(Vector2 size, Vector2 spritePixels, float pixelsPerUnit,
                                  ImageType type = ImageType::Sliced) {
        auto object = SceneObject::Create("Button");
        objects.push_back(object);
        object->AddComponent<Platform::UI::RectTransform>()->SetSizeDelta(size);
        auto image = object->AddComponent<Image>();
        image->SetSprite("Buttons/Green");
        image->SetType(type);
        // The pixel size is set by hand, so the expected multipliers follow from the numbers in
        // each case.
        image->SetSpritePixelSize(spritePixels, pixelsPerUnit);
        return image;
    }
    std::vector<std::shared_ptr<SceneObject>> objects;
};

TEST_F(ThreeSliceScalerTest, TheBorderScaleFollowsTheSpriteAndTheButtonsExtent) {
    struct Case {
        Vector2 size;
        Vector2 scale; // local x, y
        Vector2 spritePixels;
        float pixelsPerUnit;
        bool vertical;
        float multiplier;
    };
    // The multiplier is the sprite's pixels, times 100 over its pixels per unit, divided by the
    // extent times the local scale. In the second case that is 128 / (64 * 0.5) = 4, in the third
    // 128 * 100 / 200 / 64 = 1. With no extent the sprite's pixels cancel out, leaving 100 / 50 =
    // 2.
    const Case cases[] = {
        {{300, 64}, {1, 1}, {256, 128}, 100, false, 2.0f},    // 128 px high on 64 units
        {{300, 64}, {1, 0.5f}, {256, 128}, 100, false, 4.0f}, // the scale counts
        {{300, 64}, {1, 1}, {256, 128}, 200, false, 1.0f},    // a denser sprite
        {{80, 400}, {1, 1}, {160, 40}, 100, true, 2.0f},      // vertical: widths
        {{0, 0}, {1, 1}, {256, 128}, 50, false, 2.0f},        // no extent: the sprite's own pixels
    };
    for (const auto& c : cases) {
        auto image = Button(c.size, c.spritePixels, c.pixelsPerUnit);
        image->transform().SetLocalScale({c.scale.x, c.scale.y, 1});
        Tools::ScaleSlicesDynamically(image->gameObject(), c.vertical);
        EXPECT_NEAR(c.multiplier, image->pixelsPerUnitMultiplier(), 1e-4f)
            << c.size.x << "x" << c.size.y << " vertical " << c.vertical;
    }
    // A simple image, one without a sprite and one whose sprite size is unknown keep their multiplier.
    auto simple = Button({300, 64}, {256, 128}, 100, ImageType::Simple);
    auto unknown = Button({300, 64}, {0, 0}, 100);
    auto bare = Button({300, 64}, {256, 128}, 100);
    bare->SetSprite("");
    for (const auto& image : {simple, unknown, bare}) {
        Tools::ScaleSlicesDynamically(image->gameObject(), false);
        // Compared exactly, because these images must keep the untouched starting value.
        EXPECT_EQ(1.0f, image->pixelsPerUnitMultiplier());
    }
}

TEST_F(ThreeSliceScalerTest, ScalesAFrameAfterStartingOnlyWhenAskedTo) {
    auto image = Button({300, 64}, {256, 128}, 100);
    auto scaler = image->gameObject().AddComponent<ThreeSliceScaler>();
    auto still = Button({300, 64}, {256, 128}, 100);
    // Cleared before the first frame, so the flag is already off when Start runs.
    still->gameObject().AddComponent<ThreeSliceScaler>()->ScaleAtRuntime = false;
    RunFrames(1); // Start
    EXPECT_EQ(1.0f, image->pixelsPerUnitMultiplier()) << "not before the layout of the frame is done";
    // By now the delayed scaling has run: 128 pixels on 64 units give 2.
    RunFrames(2);
    EXPECT_NEAR(2.0f, image->pixelsPerUnitMultiplier(), 1e-4f);
    EXPECT_EQ(1.0f, still->pixelsPerUnitMultiplier());
}

} // namespace
