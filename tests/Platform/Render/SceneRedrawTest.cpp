/*
 * Tests that redrawing a scene into a kept bitmap paints when something visible has changed and
 * reports no painting when nothing has. Build fills a scene, each RedrawCase alters one thing in
 * it, and the parameterised test drives Redraw before and after that change. Redraw's return value
 * tells whether the frame painted, and Draw supplies a complete picture to compare the kept one
 * with, byte by byte. The order matters: the kept bitmap must have settled before the change, or
 * painting left over from the first frames would pass for a reaction to it. A last test covers
 * switching to a second bitmap.
 */
#include "Platform/Render/SceneDrawer.h"

#include "Platform/Tween/Tweens.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "SceneDrawerFixture.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace Platform;

namespace {

using RenderTests::SceneDrawerCanvasTest;

// What a case changes between two frames: a small lobby-like scene (a world panel, a canvas with a group,
// two overlapping images, a text and a scrolled list).
struct World {
    std::shared_ptr<Camera> camera;
    std::shared_ptr<SpriteRenderer> panel;
    std::shared_ptr<UI::Canvas> canvas;
    std::shared_ptr<UI::CanvasGroup> group;
    std::shared_ptr<UI::Image> back;
    std::shared_ptr<UI::Image> front;
    std::shared_ptr<UI::Text> text;
    std::shared_ptr<UI::ScrollRect> scroll;
    // Runs frames of the loop (tweens, layout).
    std::function<void(int)> runFrames;
    // Makes a graphic on a canvas, at screen pixels.
    std::function<std::shared_ptr<UI::Image>(const std::shared_ptr<SceneObject>&, Rect, Color)> graphic;
};

// One row of the table. The change is a plain function pointer, so the lambdas below can't capture
// and must reach everything through World. A row that names no size keeps the 200 x 400 of the
// first picture.
struct RedrawCase {
    const char* name;
    void (*change)(World& world);
    // The picture size of the frame after the change (a resized window draws at another size).
    int width = 200;
    int height = 400;
};

// Joins the canvas fixture, which supplies the camera, drawer and builder helpers, with a
// RedrawCase parameter, so each case runs on a scene of its own.
class SceneRedrawTest : public RenderTests::SceneDrawerCanvasTest,
                        public testing::WithParamInterface<RedrawCase> {
protected:
    // Builds the scene and hands out its parts. The back image covers x 10 to 110 and y 300 to
    // 360, the front one x 60 to 160 and y 320 to 380; they overlap in x 60 to 110 and y 320 to
    // 360, which is what makes a change of sibling order visible.
    World Build() {
        World world;
        world.camera = camera;
        world.panel = Panel("Panel", {-1, -2}, {2, 2}, Color::red());
        world.canvas = Canvas("Canvas");
        world.group = world.canvas->gameObject().AddComponent<UI::CanvasGroup>();
        world.back = Graphic(world.canvas->gameObjectPtr(), Rect(10, 300, 100, 60), Color::blue());
        world.front = Graphic(world.canvas->gameObjectPtr(), Rect(60, 320, 100, 60), Color::green());
        world.text = Graphic<UI::Text>(world.canvas->gameObjectPtr(), Rect(10, 240, 180, 40), Color::white());
        world.text->SetText("Level 12");
        world.text->SetFontSize(24);
        auto view = Graphic(world.canvas->gameObjectPtr(), Rect(20, 20, 160, 100), Color::black());
        // The content is 300 high in a view of 100, which leaves 200 to scroll. It starts at -200,
        // so its top edge (-200 + 300 = 100) meets the top of the view.
        auto content = Graphic(view->gameObjectPtr(), Rect(0, -200, 160, 300), Color(0.2f, 0.2f, 0.2f, 1));
        // Rows start at 20, 110 and 200 and are 60 high, so gaps of 30 show between them and a
        // scroll alters the pixels.
        for (int row = 0; row < 3; ++row) {
            Graphic(content->gameObjectPtr(), Rect(10, 20 + row * 90.0f, 140, 60), Color::white());
        }
        world.scroll = view->gameObject().AddComponent<UI::ScrollRect>();
        world.scroll->SetContent(content->rectTransform());
        world.scroll->SetHorizontal(false);
        // Both functions capture the fixture by pointer, so a World must not outlive the test that
        // built it.
        world.runFrames = [this](int frames) { RunFrames(frames); };
        world.graphic = [this](const std::shared_ptr<SceneObject>& parent, Rect pixels, Color color) {
            return Graphic(parent, pixels, color);
        };
        return world;
    }

    // Redraws until a frame paints nothing (kept pictures settle in a frame or two); false when that never
    // comes.
    bool Settle(Bitmap& picture) {
        // Each call is a real redraw that may paint, so this loop both brings the picture up to
        // date and finds out when it is. Four painting frames in a row count as never settling.
        for (int frame = 0; frame < 4; ++frame) {
            if (!drawer->Redraw(App().ActiveScene(), picture)) {
                return true;
            }
        }
        return false;
    }

    // Sizes are compared first because memcmp takes its length from the first picture alone;
    // pictures of different sizes must not get that far.
    static bool Same(const Bitmap& a, const Bitmap& b) {
        return a.width() == b.width() && a.height() == b.height() &&
               std::memcmp(a.data(), b.data(), static_cast<std::size_t>(a.stride()) * a.height()) == 0;
    }
};

// Every change that shows is painted in the next frame, and the kept picture is then what a whole drawing
// of the scene gives; a frame with nothing changed paints nothing.
TEST_P(SceneRedrawTest, AChangeIsRedrawnAndTheKeptPictureIsTheWholeDrawing) {
    const RedrawCase& change = GetParam();
    World world = Build();
    // One pass of the loop lets layout run before the first drawing.
    RunFrames(1);
    Bitmap picture(200, 400);
    ASSERT_TRUE(drawer->Redraw(App().ActiveScene(), picture)) << "a new picture is drawn whole";
    ASSERT_TRUE(Settle(picture)) << "a still scene comes to paint nothing";
    // The loop runs here without drawing, so the next Redraw shows whether passing frames alone
    // make the scene count as changed.
    RunFrames(3);
    EXPECT_FALSE(drawer->Redraw(App().ActiveScene(), picture)) << "frames passing with nothing changed";
    // Kept from ahead of the change, because picture itself is painted over below.
    const Bitmap before = picture;

    change.change(world);
    // Applies to the resized window, where a new 240 x 480 bitmap takes the place of the kept one.
    if (picture.width() != change.width || picture.height() != change.height) {
        picture = Bitmap(change.width, change.height);
    }
    // This must come before Settle, which would otherwise use up the painting frame without
    // reporting it.
    EXPECT_TRUE(drawer->Redraw(App().ActiveScene(), picture)) << "the frame after the change paints";
    ASSERT_TRUE(Settle(picture));
    const Bitmap whole = drawer->Draw(App().ActiveScene(), change.width, change.height);
    EXPECT_TRUE(Same(whole, picture)) << "the kept picture is stale";
    // Guards the table itself: a change nobody can see would pass the comparison above without
    // proving anything.
    EXPECT_FALSE(Same(before, whole)) << "the case changes nothing that shows";
}

// Each row makes one kind of change, so a failing test name points at the property whose change
// went unnoticed.
const RedrawCase RedrawCases[] = {
    {"TextChanges", [](World& w) { w.text->SetText("Level 13"); }},
    {"FontSizeChanges", [](World& w) { w.text->SetFontSize(30); }},
    {"FontChanges",
     [](World& w) {
         w.text->SetFont({"DejaVuSans", true});
     }},
    {"TextColourChanges", [](World& w) { w.text->SetColor(Color::yellow()); }},
    {"GraphicHides", [](World& w) { w.front->gameObject().SetActive(false); }},
    {"GraphicIsDisabled", [](World& w) { w.back->SetEnabled(false); }},
    {"GraphicMoves",
     [](World& w) {
         // From (60, 320) to (70, 310), ten to the right and ten down, so pixels must be both
         // uncovered and newly covered.
         w.front->rectTransform()->SetAnchoredPosition({70, 310});
     }},
    {"SiblingOrderChanges", [](World& w) { w.front->transform().SetAsFirstSibling(); }},
    {"ImageColourChanges", [](World& w) { w.back->SetColor(Color::cyan()); }},
    {"ImageFills",
     [](World& w) {
         // The three setters form one change: at 0.4 a horizontal fill leaves 40 of the image's
         // 100 units of width.
         w.back->SetType(UI::ImageType::Filled);
         w.back->SetFillMethod(UI::FillMethod::Horizontal);
         w.back->SetFillAmount(0.4f);
     }},
    {"GroupFades", [](World& w) { w.group->SetAlpha(0.5f); }},
    {"TweenMoves",
     [](World& w) {
         // The tween needs loop frames to move anything, so three are run inside the change. None
         // run afterwards, so the image stands still while the pictures settle and are compared.
         Tweens::LocalMove(w.front->transform(), w.front->transform().localPosition() + Vector3(0, -30, 0),
                           0.5f);
         w.runFrames(3);
     }},
    {"ListScrolls", [](World& w) { w.scroll->SetVerticalNormalizedPosition(0.25f); }},
    {"PopupOpens",
     [](World& w) {
         // The popup is a root object with a canvas of its own, so this case adds a whole canvas
         // to the scene. Its image reaches y 270 and so overlaps the text, which starts at 240.
         auto popup = SceneObject::Create("Popup");
         popup->AddComponent<UI::RectTransform>();
         popup->AddComponent<UI::Canvas>()->SetSortingOrder(10);
         w.graphic(popup, Rect(40, 150, 120, 120), Color::magenta());
     }},
    {"SpriteMoves",
     [](World& w) {
         w.panel->transform().SetPosition({1, -2, 0});
     }},
    {"SpriteColourChanges", [](World& w) { w.panel->SetColor(Color::white()); }},
    {"BackgroundChanges", [](World& w) { w.camera->SetBackgroundColor(Color::grey()); }},
    {"WindowResizes", [](World&) {}, 240, 480},
};

// The row's name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Changes, SceneRedrawTest, testing::ValuesIn(RedrawCases),
                         [](const testing::TestParamInfo<RedrawCase>& info) { return info.param.name; });

// Another picture than the one drawn last is drawn whole, even when the scene is unchanged.
TEST_F(SceneDrawerCanvasTest, ARedrawIntoAnotherPictureDrawsItWhole) {
    Graphic(Canvas("Canvas")->gameObjectPtr(), Rect(0, 0, 100, 100), Color::green());
    Bitmap first(200, 400);
    Bitmap second(200, 400);
    // Makes first the picture drawn last. Nothing in the scene changes before the next call, so
    // painting there can only be due to the other bitmap.
    EXPECT_TRUE(drawer->Redraw(App().ActiveScene(), first));
    EXPECT_TRUE(drawer->Redraw(App().ActiveScene(), second));
    ExpectColor(Color::green(), ScreenPixel(second, 50, 50), "the second picture");
}

} // namespace
