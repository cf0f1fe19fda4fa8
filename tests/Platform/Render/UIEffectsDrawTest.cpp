/*
 * Draws UI graphics into a 200 x 200 bitmap and checks the resulting pixels: monospaced text,
 * offsets and colours of single characters, gradients, and a material that draws rays. The fixture
 * sets up a camera and a canvas, Add places a graphic in pixel coordinates, and Draw renders the
 * active scene. At, Lit and MeanLitHeight then read the picture with y pointing up. Expectations
 * are thresholds over areas or tolerances on colours rather than exact images, so small
 * differences in glyph shapes and edge smoothing don't matter.
 */
#include "Platform/Render/Camera.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/SceneDrawer.h"
#include "Platform/Render/Screen.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Gradient.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Support/LoopFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace Platform;

namespace {

// A 200 x 200 screen, black, with a scale-1 overlay canvas: canvas units are pixels, origin bottom left.
class UIEffectsDrawTest : public TestSupport::LoopFixture {
protected:
    // The base fixture goes first, since the objects made here live in the scene it prepares. The
    // black background makes any lit pixel the work of the graphic under test.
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
    // The drawer is released before the state it draws from is reset, and the base fixture is
    // taken down last. Layout, screen and sorting layers are static state that would otherwise
    // leak into the next test.
    void TearDown() override {
        drawer.reset();
        UI::LayoutRebuilder::Reset();
        Screen::Reset();
        SortingLayer::Reset();
        LoopFixture::TearDown();
    }

    template <class G>
    std::shared_ptr<G> Add(Rect pixels, Color color) {
        auto object = SceneObject::Create("Graphic", &canvas->transform());
        auto rect = object->AddComponent<UI::RectTransform>();
        // With anchors and pivot all at the bottom left corner, the size delta is the plain size
        // and the anchored position is the graphic's lower left corner, so the pixel rectangle can
        // be passed on unchanged.
        rect->SetAnchorMin(Vector2::zero());
        rect->SetAnchorMax(Vector2::zero());
        rect->SetPivot(Vector2::zero());
        rect->SetSizeDelta({pixels.width, pixels.height});
        rect->SetAnchoredPosition({pixels.x, pixels.y});
        auto graphic = object->AddComponent<G>();
        graphic->SetColor(color);
        return graphic;
    }

    Bitmap Draw() { return drawer->Draw(App().ActiveScene(), 200, 200); }
    // Bitmap rows run from the top down while the tests count from the bottom, so y 0 reads row
    // 199 and y 199 reads row 0.
    static Color At(const Bitmap& picture, int x, int y) { return picture.GetPixel(x, 199 - y); }

    // The lit pixels (red or green above 0.5) in a block, and the mean height of those in a column range.
    static int Lit(const Bitmap& picture, int x0, int x1, int y0, int y1, bool (*test)(Color)) {
        // The upper bounds are exclusive, so neighbouring blocks can share a bound without
        // counting a pixel twice.
        int lit = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                lit += test(At(picture, x, y)) ? 1 : 0;
            }
        }
        return lit;
    }
    // Averages the height of pixels whose red is above 0.5, which gives a text position that
    // doesn't depend on the exact glyph shape. Green pixels don't count. With nothing lit it
    // returns -1, a height no pixel can have.
    static double MeanLitHeight(const Bitmap& picture, int x0, int x1) {
        double sum = 0;
        int count = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (At(picture, x, y).r > 0.5f) {
                    sum += y;
                    ++count;
                }
            }
        }
        return count ? sum / count : -1;
    }

    std::shared_ptr<UI::Canvas> canvas;
    std::unique_ptr<SceneDrawer> drawer;
};

// Looks at red alone, so white and pure red both pass and pure green doesn't. The tests rely on
// this to look for stray red text and to show that a letter is no longer white.
bool Bright(Color c) {
    return c.r > 0.5f;
}
bool Green(Color c) {
    return c.g > 0.5f && c.r < 0.3f;
}
bool Red(Color c) {
    return c.r > 0.5f && c.g < 0.3f;
}

TEST_F(UIEffectsDrawTest, MonospacedRunsGiveEveryCharacterTheSameCellCentred) {
    auto text = Add<UI::Text>(Rect(0, 100, 200, 60), Color::white());
    text->SetFontSize(40);
    text->SetText("<mspace=1em>iii</mspace>");
    // Kept from the narrow letters for comparison with the wide ones below. At font size 40 one em
    // is 40 pixels, so both runs should measure 3 x 40 = 120.
    const float narrow = text->preferredWidth();
    text->SetText("<mspace=1em>WWW</mspace>");
    EXPECT_NEAR(120.0f, text->preferredWidth(), 0.5f) << "three cells of 1 em, measured in the font";
    EXPECT_NEAR(narrow, text->preferredWidth(), 0.01f) << "whatever the letters";
    text->SetText("iii");
    EXPECT_LT(text->preferredWidth(), 40.0f) << "without the tag the letters keep their own advance";

    // Each narrow letter sits in the middle of its 40-pixel cell, and the run keeps its colour.
    text->SetText("<color=#FF0000><mspace=1em>iii</mspace></color>");
    Bitmap picture = Draw();
    for (int cell = 0; cell < 3; ++cell) {
        // Cell 1, for example, spans x 40 to 80: red must appear from 54 to 66, and the outer 8
        // pixels on each side must stay dark.
        const int x0 = cell * 40;
        EXPECT_GT(Lit(picture, x0 + 14, x0 + 26, 100, 160, Red), 20) << "the middle of cell " << cell;
        EXPECT_EQ(0, Lit(picture, x0, x0 + 8, 100, 160, Bright)) << "the left edge of cell " << cell;
        EXPECT_EQ(0, Lit(picture, x0 + 32, x0 + 40, 100, 160, Bright)) << "the right edge of cell " << cell;
    }
}

TEST_F(UIEffectsDrawTest, CharacterOffsetsAndColoursAreDrawn) {
    auto text = Add<UI::Text>(Rect(20, 60, 160, 60), Color::white());
    text->SetFontSize(40);
    text->SetText("HH");
    // A reference picture from before the change; the later heights are measured against it rather
    // than against fixed numbers.
    Bitmap still = Draw();
    // The two letters' columns: about 0 .. 30 and 30 .. 60 from the left edge.
    const double firstAt = MeanLitHeight(still, 20, 48);
    const double secondAt = MeanLitHeight(still, 52, 80);
    // The text box starts at y 60, so this also rules out the -1 that stands for no lit pixels.
    // The next line makes sure that both letters start at the same height.
    ASSERT_GT(firstAt, 60);
    ASSERT_NEAR(firstAt, secondAt, 0.5);

    // The indexes count from zero: the second letter is moved and the first one recoloured, so
    // each change can be checked on a letter the other leaves alone.
    text->SetCharacterOffset(1, {0, 25});
    text->SetCharacterColor(0, Color::green());
    Bitmap moved = Draw();
    EXPECT_NEAR(secondAt + 25, MeanLitHeight(moved, 52, 80), 1.0) << "the second letter 25 higher";
    EXPECT_GT(Lit(moved, 20, 48, 60, 120, Green), 40) << "the first letter green, where it was";
    EXPECT_EQ(0, Lit(moved, 20, 48, 60, 120, Bright)) << "and no longer white";
    // The search block is raised by the same 25 as the letter, from 60 to 120 up to 85 to 145.
    EXPECT_GT(Lit(moved, 52, 80, 85, 145, Bright), 40) << "the second still white";
}

TEST_F(UIEffectsDrawTest, AGradientBlendsItsColoursAcrossTheImageAlongItsRotation) {
    auto image = Add<UI::Image>(Rect(0, 0, 200, 200), Color::white());
    auto gradient = image->gameObject().AddComponent<UI::Gradient>();
    gradient->SetColor1(Color::red());
    gradient->SetColor2(Color::blue());
    struct Case {
        float rotation;
        Vector2 red;  // a pixel near color1's edge
        Vector2 blue; // and near color2's
    };
    // Rotation 0 runs from the first colour at the left to the second at the right, and 90 runs
    // from bottom to top. The sample points lie 2 pixels from the edges, where the blend must be
    // almost pure.
    const Case cases[] = {
        {0, {2, 100}, {197, 100}},
        {180, {197, 100}, {2, 100}},
        {90, {100, 2}, {100, 197}},
        {-90, {100, 197}, {100, 2}},
    };
    for (const auto& c : cases) {
        // The same gradient is used throughout, so each new rotation also has to reach the next
        // drawing.
        gradient->SetRotation(c.rotation);
        Bitmap picture = Draw();
        Color red = At(picture, static_cast<int>(c.red.x), static_cast<int>(c.red.y));
        Color blue = At(picture, static_cast<int>(c.blue.x), static_cast<int>(c.blue.y));
        EXPECT_GT(red.r, 0.95f) << c.rotation;
        EXPECT_LT(red.b, 0.05f) << c.rotation;
        EXPECT_GT(blue.b, 0.95f) << c.rotation;
        EXPECT_LT(blue.r, 0.05f) << c.rotation;
        // The centre is halfway along the gradient at each of these angles, so red and blue must
        // each be near one half.
        Color middle = At(picture, 100, 100);
        EXPECT_NEAR(0.5f, middle.r, 0.03f) << c.rotation;
        EXPECT_NEAR(0.5f, middle.b, 0.03f) << c.rotation;
    }
    // The image's colour still tints it; a disabled gradient draws the plain colour.
    image->SetColor(Color(0.5f, 0.5f, 0.5f));
    // The loop leaves the rotation at -90; going back to 0 puts the red end at x 2 again, where
    // full red times the grey tint gives 0.5.
    gradient->SetRotation(0);
    EXPECT_NEAR(0.5f, At(Draw(), 2, 100).r, 0.03f);
    gradient->SetEnabled(false);
    Color plain = At(Draw(), 2, 100);
    // Blue tells the two states apart: with the gradient on, the left edge has almost none, while
    // the plain grey has 0.5.
    EXPECT_NEAR(0.5f, plain.b, 0.02f);
}

TEST_F(UIEffectsDrawTest, TheRayMaterialDrawsTurningRaysFadingOutwards) {
    auto image = Add<UI::Image>(Rect(0, 0, 200, 200), Color::white());
    auto rays = Material::Create(UI::Graphic::SunburstShader);
    rays->SetInt("_rayAmount", 4);
    rays->SetFloat("_falloff", 1);
    rays->SetFloat("_intensity", 1);
    rays->SetFloat("_speed", std::numbers::pi_v<float> / 4); // an eighth of a turn a second
    image->SetMaterial(rays);

    // Four rays of 45° from angle 0 (counter-clockwise, y up): lit at 22.5°, dark at 67.5°.
    auto sample = [&](const Bitmap& picture, double degrees, double radius) {
        // Turns an angle and a distance from the image centre into a pixel. For 22.5 degrees and
        // radius 30 that is 100 + 27.7 and 100 + 11.5, so pixel (127, 111).
        const double a = degrees * std::numbers::pi / 180;
        return At(picture, static_cast<int>(100 + radius * std::cos(a)),
                  static_cast<int>(100 + radius * std::sin(a)));
    };
    Bitmap first = Draw();
    // The rays repeat every 90 degrees, so these are the middles of the four lit sectors, and 45
    // degrees further on lies the middle of each dark one.
    for (double ray : {22.5, 112.5, 202.5, 292.5}) {
        EXPECT_GT(sample(first, ray, 30).r, 0.6f) << ray;
        EXPECT_LT(sample(first, ray + 45, 30).r, 0.05f) << ray + 45;
    }
    // Both samples lie on the same ray, so the difference can only come from the distance.
    EXPECT_GT(sample(first, 22.5, 20).r, sample(first, 22.5, 80).r + 0.2f) << "fading outwards";

    AdvanceSeconds(1.0); // turned by 45°: the lit and dark halves swap
    Bitmap turned = Draw();
    EXPECT_LT(sample(turned, 22.5, 30).r, 0.05f);
    EXPECT_GT(sample(turned, 67.5, 30).r, 0.6f);

    // The material is already in use by the image, so the next drawing has to pick up the new
    // value. The sample is taken where a ray was lit just above.
    rays->SetFloat("_intensity", 0);
    EXPECT_LT(sample(Draw(), 67.5, 30).r, 0.01f) << "no intensity, no rays";
}

} // namespace
