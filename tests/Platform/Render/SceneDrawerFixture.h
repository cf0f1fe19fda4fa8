/*
 * Gives drawing tests a small world with known numbers, so that a colour can be looked up where a
 * sprite or graphic was placed. The first fixture builds the screen, layers, camera and drawer
 * before each test; a test then places panels, draws the active scene into a bitmap and samples it
 * by world point. The second fixture adds overlay canvases and samples by screen pixel. Screen,
 * layers, registered art and the layout rebuilder are static state, so they are reset after each
 * test.
 */
#pragma once

// The scene drawer's test fixtures: a camera over a small screen, sprites as coloured panels, and overlay
// canvases with graphics placed in screen pixels.

#include "Platform/Render/Bitmap.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/SceneDrawer.h"
#include "Platform/Render/Screen.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Render/SpriteArt.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Support/LoopFixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace RenderTests {

using namespace Platform;

// A 200 x 400 screen seen by a camera of orthographic size 5 at the origin: 40 pixels to the unit, the world
// origin at pixel (100, 200).
class SceneDrawerTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        Screen::SetResolution(200, 400);
        SortingLayer::SetLayers({{0, "Default"}, {1, "Back"}, {2, "Front"}});
        auto eye = SceneObject::Create("Camera");
        eye->SetTag(Camera::MainCameraTag);
        // Ten units back from z 0, so a panel at z -1 is nearer the camera than one at z 0.
        eye->transform().SetPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        camera->SetBackgroundColor(Color::black());
        drawer = std::make_unique<SceneDrawer>();
    }
    void TearDown() override {
        drawer.reset();
        // Registered art may hold references to a test's local counters, which are gone by now, so
        // it must not survive into another test's draw.
        SpriteArt::Clear();
        UI::LayoutRebuilder::Reset();
        Screen::Reset();
        SortingLayer::Reset();
        LoopFixture::TearDown();
    }

    std::shared_ptr<SpriteRenderer> Panel(const char* name, Vector2 at, Vector2 size, Color color,
                                          const char* layer = "Default", int order = 0, float z = 0) {
        auto object = SceneObject::Create(name);
        object->transform().SetPosition({at.x, at.y, z});
        auto sprite = object->AddComponent<SpriteRenderer>();
        sprite->SetSize(size);
        sprite->SetColor(color);
        // The layer is looked up by name, so it has to be one of the three set in SetUp().
        sprite->SetSortingLayerID(SortingLayer::NameToID(layer));
        sprite->SetSortingOrder(order);
        return sprite;
    }

    Bitmap Draw() { return drawer->Draw(App().ActiveScene(), 200, 400); }

    // The colour at a world point.
    static Color At(const Bitmap& picture, Vector2 world) {
        // Floor keeps points just left of or above the picture negative, so that they fail the
        // check; a cast alone would turn -0.5 into 0. World y points up while rows count down:
        // (0.5, 0.5) is pixel (120, 180).
        int x = static_cast<int>(std::floor(100 + world.x * 40));
        int y = static_cast<int>(std::floor(200 - world.y * 40));
        EXPECT_TRUE(x >= 0 && x < picture.width() && y >= 0 && y < picture.height()) << "off the screen";
        // EXPECT_TRUE does not end the function, so the clamp keeps the read inside the picture
        // after a failed check.
        return picture.GetPixel(std::clamp(x, 0, picture.width() - 1),
                                std::clamp(y, 0, picture.height() - 1));
    }

    // The tolerance of 0.02 is about five steps of a byte channel, which leaves room for rounding
    // in the blending.
    static void ExpectColor(Color expected, Color actual, const char* where) {
        EXPECT_NEAR(expected.r, actual.r, 0.02f) << where;
        EXPECT_NEAR(expected.g, actual.g, 0.02f) << where;
        EXPECT_NEAR(expected.b, actual.b, 0.02f) << where;
        EXPECT_NEAR(expected.a, actual.a, 0.02f) << where;
    }

    std::shared_ptr<Camera> camera;
    std::unique_ptr<SceneDrawer> drawer;
};

class SceneDrawerCanvasTest : public SceneDrawerTest {
protected:
    // A scale-1 overlay canvas: its units are screen pixels.
    std::shared_ptr<UI::Canvas> Canvas(const char* name, const char* layer = "Default", int order = 0) {
        auto object = SceneObject::Create(name);
        object->AddComponent<UI::RectTransform>();
        auto canvas = object->AddComponent<UI::Canvas>();
        canvas->SetSortingLayerName(layer);
        canvas->SetSortingOrder(order);
        return canvas;
    }
    // An image at screen pixels (lower-left corner and size).
    template <class G = UI::Image>
    std::shared_ptr<G> Graphic(const std::shared_ptr<SceneObject>& parent, Rect pixels, Color color) {
        auto object = SceneObject::Create("Graphic", &parent->transform());
        auto rect = object->AddComponent<UI::RectTransform>();
        // With both anchors and the pivot at zero, the position is the offset of the graphic's
        // lower-left corner from its parent's. Nested rectangles therefore add up: (0, 150) inside
        // a parent at (20, 100) starts at (20, 250).
        rect->SetAnchorMin(Vector2::zero());
        rect->SetAnchorMax(Vector2::zero());
        rect->SetPivot(Vector2::zero());
        rect->SetSizeDelta({pixels.width, pixels.height});
        rect->SetAnchoredPosition({pixels.x, pixels.y});
        auto graphic = object->AddComponent<G>();
        graphic->SetColor(color);
        return graphic;
    }
    // The colour at screen pixel (x, y), origin bottom left.
    static Color ScreenPixel(const Bitmap& picture, int x, int y) { return picture.GetPixel(x, 399 - y); }
};

} // namespace RenderTests
