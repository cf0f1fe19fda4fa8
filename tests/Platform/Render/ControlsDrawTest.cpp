/*
 * Draws a slider and a toggle into a bitmap and reads single pixels to see whether their parts
 * show up where the control's value puts them. Each drawing first rebuilds the layout and then
 * renders the active scene, with no frame of the loop in between. The black background lets a
 * colour channel near 1 or 0 tell whether a part covers a pixel.
 */
#include "Platform/Render/Camera.h"
#include "Platform/Render/SceneDrawer.h"
#include "Platform/Render/Screen.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Toggle.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// A 200 x 200 black screen with a scale-1 overlay canvas (canvas units are pixels, origin bottom left).
class ControlsDrawTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        Screen::SetResolution(200, 200);
        auto eye = SceneObject::Create("Camera");
        eye->SetTag(Camera::MainCameraTag);
        eye->transform().SetPosition({0, 0, -10});
        eye->AddComponent<Camera>()->SetBackgroundColor(Color::black());
        auto object = SceneObject::Create("Canvas");
        object->AddComponent<UI::RectTransform>();
        canvas = object->AddComponent<UI::Canvas>();
        drawer = std::make_unique<SceneDrawer>();
    }
    void TearDown() override {
        // The drawer goes first, while the scene and the shared layout, screen and sorting state
        // are still in place.
        drawer.reset();
        UI::LayoutRebuilder::Reset();
        Screen::Reset();
        SortingLayer::Reset();
        LoopFixture::TearDown();
    }

    // Anchors and pivot all sit at the bottom left, so the rectangle is read as an offset from the
    // parent's bottom left corner plus a size.
    std::shared_ptr<UI::RectTransform> Place(const std::string& name, Transform& parent, Rect pixels) {
        auto rect = SceneObject::Create(name, &parent)->AddComponent<UI::RectTransform>();
        rect->SetAnchorMin(Vector2::zero());
        rect->SetAnchorMax(Vector2::zero());
        rect->SetPivot(Vector2::zero());
        rect->SetSizeDelta({pixels.width, pixels.height});
        rect->SetAnchoredPosition({pixels.x, pixels.y});
        return rect;
    }

    Bitmap Draw() {
        // Without this, changes made since the last layout might not have reached the rectangles
        // that are drawn.
        UI::LayoutRebuilder::RebuildScene(App().ActiveScene());
        return drawer->Draw(App().ActiveScene(), 200, 200);
    }
    // Bitmap rows count from the top and canvas units from the bottom: y 0 is row 199.
    static Color At(const Bitmap& picture, int x, int y) { return picture.GetPixel(x, 199 - y); }

    std::shared_ptr<UI::Canvas> canvas;
    std::unique_ptr<SceneDrawer> drawer;
};

} // namespace

TEST_F(ControlsDrawTest, TheSliderFillEndsAtTheValueAndTheCheckMarkShowsOnlyWhileOn) {
    // A slider across x 0..200, y 0..20, with a red fill stretched over its height.
    auto bar = Place("Slider", canvas->transform(), {0, 0, 200, 20});
    auto slider = bar->gameObject().AddComponent<UI::Slider>();
    auto fill = SceneObject::Create("Fill", &bar->transform())->AddComponent<UI::RectTransform>();
    fill->SetAnchorMin(Vector2::zero());
    fill->SetAnchorMax(Vector2::one());
    fill->SetSizeDelta(Vector2::zero());
    fill->SetAnchoredPosition(Vector2::zero());
    fill->gameObject().AddComponent<UI::Image>()->SetColor(Color::red());
    slider->SetFillRect(fill);
    // A quarter of 200 ends the fill at x 50, between the two pixels sampled at 40 and 60; a half
    // moves the end to 100, past the one at 90.
    slider->SetValue(0.25f);
    // A toggle at y 100..140 whose check mark is green.
    auto box = Place("Toggle", canvas->transform(), {100, 100, 40, 40});
    auto toggle = box->gameObject().AddComponent<UI::Toggle>();
    auto check = Place("Check", box->transform(), {0, 0, 40, 40})->gameObject().AddComponent<UI::Image>();
    check->SetColor(Color::green());
    // The toggle now governs the check mark; it has not been switched on yet, so the first picture
    // must lack the green.
    toggle->SetGraphic(check);

    auto picture = Draw();
    EXPECT_GT(At(picture, 40, 10).r, 0.9f) << "inside the fill";
    EXPECT_LT(At(picture, 60, 10).r, 0.1f) << "past the value";
    EXPECT_LT(At(picture, 120, 120).g, 0.1f) << "off: no check mark";

    slider->SetValue(0.5f);
    toggle->SetIsOn(true);
    picture = Draw();
    EXPECT_GT(At(picture, 90, 10).r, 0.9f);
    EXPECT_GT(At(picture, 120, 120).g, 0.9f);
}
