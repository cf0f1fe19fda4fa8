#include "../BoardFixture.h"

#include "Platform/Render/Camera.h"
#include "Platform/Render/SceneDrawer.h"
#include "Platform/Render/Screen.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Scripts/Gameplay/Art/BoardArt.h"

#include <cmath>
#include <gtest/gtest.h>

namespace GameplayTests {

using Platform::Color;
using Platform::SceneObject;

// One plate close up on white: 400 pixels to the unit, the world origin at the picture's centre.
class PlateArtTest : public BoardFixture {
protected:
    static constexpr int Side = 800;
    static constexpr double PixelsPerUnit = 400;

    void SetUp() override {
        BoardFixture::SetUp();
        BoardArt::RegisterAll();
        Platform::Screen::SetResolution(Side, Side);
        auto eye = SceneObject::Create("Main Camera");
        eye->SetTag(Platform::Camera::MainCameraTag);
        eye->transform().SetPosition({0, 0, -10});
        auto camera = eye->AddComponent<Platform::Camera>();
        camera->SetOrthographicSize(Side / PixelsPerUnit / 2);
        camera->SetBackgroundColor(Color::white());
        drawer = std::make_unique<Platform::SceneDrawer>();
    }
    void TearDown() override {
        drawer.reset();
        BoardArt::UnregisterAll();
        Platform::Screen::Reset();
        BoardFixture::TearDown();
    }

    static float Lightness(Color c) { return (c.r + c.g + c.b) / 3; }

    // How far the rim reaches inwards, in units, walking from `outside` towards `inside` (world points): the
    // run of pixels darker than halfway between the rim's shade and the face's.
    double RimWidth(const Platform::Bitmap& picture, Color plate, Vector2 outside, Vector2 inside) const {
        const float threshold = Lightness(plate) * 0.8f; // the rim is 0.7 of the colour, the face 0.9 or more
        const double length = std::hypot(inside.x - outside.x, inside.y - outside.y);
        const int steps = static_cast<int>(length * PixelsPerUnit * 4);
        int dark = 0;
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            const double wx = outside.x + (inside.x - outside.x) * t;
            const double wy = outside.y + (inside.y - outside.y) * t;
            const int x = static_cast<int>(std::floor(Side / 2 + wx * PixelsPerUnit));
            const int y = static_cast<int>(std::floor(Side / 2 - wy * PixelsPerUnit));
            if (Lightness(picture.GetPixel(x, y)) < threshold) {
                ++dark;
            }
        }
        return dark * length / steps;
    }

    std::unique_ptr<Platform::SceneDrawer> drawer;
};

TEST_F(PlateArtTest, ABarsRimKeepsItsWidthAroundTheRoundedCorners) {
    // A bar 1.6 x 0.6 at the origin: its top right corner is rounded about (0.62, 0.12).
    auto plate = MakePlate({0, 0}, {}, 0, true, 0, {1.6f, 0.6f});
    const Color colour = plate->BackgroundSpriteRenderer()->color();
    const Platform::Bitmap picture = drawer->Draw(App().ActiveScene(), Side, Side);

    const double diagonal = 1 / std::sqrt(2.0);
    struct Case {
        const char* where;
        Vector2 outside;
        Vector2 inside;
    };
    const Case cases[] = {
        {"the long side", {0, 0.4f}, {0, 0.1f}},
        {"the short side", {0.9f, 0}, {0.6f, 0}},
        {"the corner",
         {static_cast<float>(0.62 + 0.3 * diagonal), static_cast<float>(0.12 + 0.3 * diagonal)},
         {0.62f, 0.12f}},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(0.05, RimWidth(picture, colour, c.outside, c.inside), 0.006) << c.where;
    }
}

} // namespace GameplayTests
