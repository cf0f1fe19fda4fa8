#include "App/RunnerDisplay.h"

#include "Platform/Input/Touchscreen.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/Physics2D.h"
#include "Platform/Render/Bitmap.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/SceneDrawer.h"
#include "Platform/Render/Screen.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Window/GameWindow.h"
#include "Scripts/Gameplay/Art/BoardArt.h"
#include "Scripts/Gameplay/BoardFixture.h"
#include "Support/TempDataFolder.h"
#include "WindowMouse.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>

using Platform::Bitmap;
using Platform::Camera;
using Platform::SceneObject;
using Platform::Touchscreen;

namespace {

// Stands in for the board's touch input: a press at a screen point goes, through the main camera, to the
// first screw whose collider is under it. Every touch is logged with its world point.
class TapToScrew : public Platform::Component {
public:
    struct Seen {
        const char* what;
        Platform::Vector3 world;
    };
    std::vector<Seen> seen;

protected:
    void Update() override {
        const char* what = Touchscreen::wasPressedThisFrame()    ? "began"
                           : Touchscreen::wasReleasedThisFrame() ? "ended"
                           : Touchscreen::isPressed()            ? "moved"
                                                                 : nullptr;
        if (!what) {
            return;
        }
        Platform::Vector2 screen = Touchscreen::position();
        Platform::Vector3 world = Camera::main()->ScreenToWorldPoint({screen.x, screen.y, 0});
        seen.push_back({what, world});
        if (!Touchscreen::wasPressedThisFrame()) {
            return;
        }
        for (const auto& hit : Platform::Physics2D::OverlapPointAll({world.x, world.y})) {
            if (auto screw = hit->GetComponentInParent<ZiBPlatform::Gameplay::Screw>()) {
                screw->HandleOnMouseDown();
                return;
            }
        }
    }
};

// A board of real templates in a window on SDL's offscreen driver (540 x 960 over the 1080 x 1920 screen),
// a camera of orthographic size 8 at the origin: one window pixel is two screen pixels, 120 screen pixels
// the unit.
class RunnerDisplayTest : public GameplayTests::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        Touchscreen::Reset();
        ZiBPlatform::Gameplay::BoardArt::RegisterAll();
        auto eye = SceneObject::Create("Main Camera");
        eye->SetTag(Camera::MainCameraTag);
        eye->transform().SetPosition({0, 0, -10});
        eye->AddComponent<Camera>()->SetOrthographicSize(8);
        taps = SceneObject::Create("Taps")->AddComponent<TapToScrew>();
        drawer = std::make_unique<Platform::SceneDrawer>();
    }
    void TearDown() override {
        drawer.reset();
        ZiBPlatform::Gameplay::BoardArt::UnregisterAll();
        Touchscreen::Reset();
        BoardFixture::TearDown();
    }

    void Mouse(Platform::GameWindow& window, Uint32 type, int x, int y) {
        RunnerTests::PushMouse(window, type, x, y);
    }

    std::shared_ptr<TapToScrew> taps;
    std::unique_ptr<Platform::SceneDrawer> drawer;
};

TEST_F(RunnerDisplayTest, AClickInTheWindowSelectsTheScrewUnderIt) {
    MakePlate({0, 1}, {{-2, 0}, {2, 0}});
    auto left = MakeScrewedHole({-2, 1});
    auto right = MakeScrewedHole({2, 1});
    Start();
    Platform::GameWindow window(Platform::WindowOptions{"test", 540, 960, false});
    // The window's render step, as RunInWindow runs it, one frame at a time on the test's clock.
    Bitmap picture;
    App().render.Subscribe(Platform::Delegate<void()>(this, "window", [&] {
        Platform::Vector2 size = window.ViewSize();
        picture = drawer->Draw(App().ActiveScene(), static_cast<int>(size.x), static_cast<int>(size.y));
        window.Present(picture);
        window.PumpEvents(App());
    }));

    // The right screw's head: world (2, 1) is screen (780, 1080), window (390, 420).
    // Each event is handed on at the end of a frame and shows in the touch from the frame after.
    Mouse(window, SDL_MOUSEBUTTONDOWN, 390, 420);
    RunFrames(2);
    Mouse(window, SDL_MOUSEMOTION, 392, 424);
    RunFrames(1);
    Mouse(window, SDL_MOUSEBUTTONUP, 392, 424);
    RunFrames(2);

    ASSERT_GE(taps->seen.size(), 3u);
    for (std::size_t i = 1; i + 1 < taps->seen.size(); ++i) {
        EXPECT_STREQ("moved", taps->seen[i].what);
    }
    EXPECT_STREQ("began", taps->seen[0].what);
    EXPECT_NEAR(2.0f + 0.5f / 60, taps->seen[0].world.x, 1e-3f);
    EXPECT_NEAR(1.0f - 0.5f / 60, taps->seen[0].world.y, 1e-3f);
    EXPECT_STREQ("ended", taps->seen.back().what);
    EXPECT_NEAR(2.0f + 2.5f / 60, taps->seen.back().world.x, 1e-3f);
    EXPECT_NEAR(1.0f - 4.5f / 60, taps->seen.back().world.y, 1e-3f);
    EXPECT_EQ(right, board->ActiveScrew());
    EXPECT_EQ(ZiBPlatform::Gameplay::Screw::State::Out, right->CurrentState());
    EXPECT_EQ(ZiBPlatform::Gameplay::Screw::State::In, left->CurrentState());
    EXPECT_EQ(540, picture.width()) << "the view is drawn at the window's size";

    App().render.Unsubscribe(Platform::Delegate<void()>(this, "window", [] {}));
}

TEST_F(RunnerDisplayTest, TheWindowLoopRunsUntilTheWindowIsClosedAndQuitsTheApplication) {
    MakePlate({0, 0}, {});
    Platform::GameWindow window(Platform::WindowOptions{"test", 540, 960, false});
    // A rate the loop's pacing never waits for.
    App().SetTargetFrameRate(1000000);
    const int before = Platform::Time::frameCount();
    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    ZiBRunner::RunInWindow(App(), window, *drawer);
    EXPECT_TRUE(window.IsClosed());
    EXPECT_TRUE(App().isQuitting());
    EXPECT_EQ(before + 1, Platform::Time::frameCount()) << "the close is seen at the end of the first frame";
}

TEST_F(RunnerDisplayTest, ACaptureWritesTheChosenFrameAsAPng) {
    auto piece = MakePlate({0, 0}, {});
    TestSupport::TempDataFolder folder;
    const std::string path = folder.File("frame.png");
    ZiBRunner::FrameCapture capture(App(), *drawer, path, Platform::Time::frameCount() + 3);
    RunFrames(2);
    EXPECT_FALSE(capture.Written());
    RunFrames(1);
    ASSERT_TRUE(capture.Written());
    Bitmap picture = Bitmap::ReadPng(path);
    EXPECT_EQ(Platform::Screen::width(), picture.width());
    EXPECT_EQ(Platform::Screen::height(), picture.height());
    // The red plate of layer 0 at the middle of the screen.
    Platform::Color middle = picture.GetPixel(540, 960);
    EXPECT_GT(middle.r, 0.7f);
    EXPECT_LT(middle.g, 0.5f);
}

// A moving scene keeps the rate; a still one rests longer between frames, never shorter than one frame.
TEST(RunnerFrameRestTest, AStillPictureRestsLongerBetweenFramesThanAMovingOne) {
    struct Case {
        int rate;
        int stillFrames;
        double seconds;
    };
    for (const Case& c : {Case{120, 0, 1.0 / 120}, Case{120, 59, 1.0 / 120}, Case{120, 60, 1.0 / 30},
                          Case{120, 100000, 1.0 / 30}, Case{20, 60, 1.0 / 20}, Case{0, 0, 1.0}}) {
        EXPECT_DOUBLE_EQ(c.seconds, ZiBRunner::FrameRest(c.rate, c.stillFrames))
            << c.rate << " a second, " << c.stillFrames << " still frames";
    }
}

} // namespace
