#include "Platform/Window/GameWindow.h"

#include "Platform/Input/Touchscreen.h"
#include "Platform/Render/Bitmap.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Screen.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/Prefs.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIInput.h"
#include "Support/LoopFixture.h"
#include "Support/RawFiles.h"
#include "Support/TempDataFolder.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Platform;

namespace {

// What a component reading the touch in its Update saw, with the touch's world point through the camera.
class TouchLog : public Component {
public:
    struct Seen {
        std::string what;
        Vector2 screen;
        Vector3 world;
    };
    std::vector<Seen> seen;
    bool quitSeen = false;

protected:
    void Update() override {
        std::string what = Touchscreen::wasPressedThisFrame()    ? "began"
                           : Touchscreen::wasReleasedThisFrame() ? "ended"
                           : Touchscreen::isPressed()            ? "held"
                                                                 : "";
        if (what.empty()) {
            return;
        }
        Vector2 screen = Touchscreen::position();
        seen.push_back({what, screen, Camera::main()->ScreenToWorldPoint({screen.x, screen.y, 0})});
    }
    void OnApplicationQuit() override { quitSeen = true; }
};

// A 540 x 960 window on SDL's offscreen driver over the 1080 x 1920 screen, a camera of orthographic size 8
// at the origin (120 screen pixels to the unit).
class GameWindowTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // No GPU here: the software renderer (which reads its pixels back) straight into the window surface.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        Touchscreen::Reset();
        auto eye = SceneObject::Create("Camera");
        eye->SetTag(Camera::MainCameraTag);
        eye->transform().SetPosition({0, 0, -10});
        eye->AddComponent<Camera>()->SetOrthographicSize(8);
        log = SceneObject::Create("Log")->AddComponent<TouchLog>();
        window = std::make_unique<GameWindow>(WindowOptions{"test", 540, 960, false});
        RunFrames(1);
    }
    void TearDown() override {
        window.reset();
        UI::UIInput::ResetPointer();
        Touchscreen::Reset();
        Screen::Reset();
        LoopFixture::TearDown();
    }

    void Mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = window->WindowId();
            event.motion.x = x;
            event.motion.y = y;
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.windowID = window->WindowId();
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = x;
            event.button.y = y;
        }
        ASSERT_EQ(1, SDL_PushEvent(&event)) << SDL_GetError();
    }
    void WindowEvent(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = window->WindowId();
        event.window.event = static_cast<Uint8>(what);
        ASSERT_EQ(1, SDL_PushEvent(&event)) << SDL_GetError();
    }
    // The events reach the touch at the next pump; the touch shows from the frame after it.
    void PumpAndRun() {
        EXPECT_TRUE(window->PumpEvents(App()));
        RunFrames(1);
    }

    std::shared_ptr<TouchLog> log;
    std::unique_ptr<GameWindow> window;
};

void ExpectNear(Vector2 expected, Vector2 actual, const std::string& what) {
    EXPECT_NEAR(expected.x, actual.x, 0.01f) << what;
    EXPECT_NEAR(expected.y, actual.y, 0.01f) << what;
}

TEST_F(GameWindowTest, MousePressMoveAndReleaseArriveAsTheTouchAtTheirWorldPoints) {
    Mouse(SDL_MOUSEBUTTONDOWN, 135, 240);
    PumpAndRun();
    Mouse(SDL_MOUSEMOTION, 405, 720);
    PumpAndRun();
    Mouse(SDL_MOUSEBUTTONUP, 405, 720);
    PumpAndRun();
    RunFrames(1);

    ASSERT_EQ(3u, log->seen.size());
    // A window pixel is two screen pixels; its centre is touched, and screen y runs up.
    EXPECT_EQ("began", log->seen[0].what);
    ExpectNear({271, 1439}, log->seen[0].screen, "the press");
    ExpectNear({(271 - 540) / 120.0f, (1439 - 960) / 120.0f}, log->seen[0].world, "the press in the world");
    EXPECT_EQ("held", log->seen[1].what);
    ExpectNear({811, 479}, log->seen[1].screen, "the move");
    ExpectNear({(811 - 540) / 120.0f, (479 - 960) / 120.0f}, log->seen[1].world, "the move in the world");
    EXPECT_EQ("ended", log->seen[2].what);
    ExpectNear({811, 479}, log->seen[2].screen, "the release");
}

TEST_F(GameWindowTest, AWideWindowLetterboxesTheViewAndItsBarsTakeNoTouch) {
    SDL_SetWindowSize(SDL_GetWindowFromID(window->WindowId()), 1000, 960);
    PumpAndRun();
    Rect view = window->ViewArea();
    EXPECT_EQ(540, view.width);
    EXPECT_EQ(960, view.height);
    EXPECT_EQ(230, view.x);

    Mouse(SDL_MOUSEBUTTONDOWN, 100, 480); // on the left bar
    Mouse(SDL_MOUSEBUTTONUP, 100, 480);
    PumpAndRun();
    EXPECT_TRUE(log->seen.empty());

    Mouse(SDL_MOUSEBUTTONDOWN, 230 + 270, 480);
    PumpAndRun();
    ASSERT_EQ(1u, log->seen.size());
    ExpectNear({541, 959}, log->seen[0].screen, "the middle of the view");
}

TEST_F(GameWindowTest, APresentedPictureFillsTheView) {
    Bitmap picture(540, 960);
    for (int i = 0; i < 540 * 960; ++i) {
        picture.data()[i] = (i % 540) < 270 ? 0xFFFF0000u : 0xFF0000FFu; // red left, blue right
    }
    window->Present(picture);
    SDL_Renderer* renderer = SDL_GetRenderer(SDL_GetWindowFromID(window->WindowId()));
    ASSERT_NE(nullptr, renderer);
    Uint32 pixels[2] = {};
    SDL_Rect left{100, 480, 1, 1};
    SDL_Rect right{440, 480, 1, 1};
    ASSERT_EQ(0, SDL_RenderReadPixels(renderer, &left, SDL_PIXELFORMAT_ARGB8888, &pixels[0], 4))
        << SDL_GetError();
    ASSERT_EQ(0, SDL_RenderReadPixels(renderer, &right, SDL_PIXELFORMAT_ARGB8888, &pixels[1], 4));
    EXPECT_EQ(0xFFFF0000u, pixels[0]);
    EXPECT_EQ(0xFF0000FFu, pixels[1]);
}

TEST_F(GameWindowTest, ClosingTheWindowQuitsThroughTheApplication) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    EXPECT_FALSE(window->PumpEvents(App()));
    EXPECT_TRUE(window->IsClosed());
    EXPECT_TRUE(App().isQuitting());
    EXPECT_TRUE(log->quitSeen);
    RunFrames(2);
    // A finger down when the window closed is lifted.
    EXPECT_FALSE(Touchscreen::isPressed());
}

// Leaving the window is a phone's app switch: focus lost, then paused, the stored settings written on the
// way; coming back resumes, then focuses.
TEST_F(GameWindowTest, LosingFocusOrMinimisingPausesAndWritesThePrefsAndComingBackResumes) {
    TestSupport::TempDataFolder data;
    Prefs::AttachTo(App());
    EXPECT_TRUE(window->PumpEvents(App())) << "the window's own first events";
    std::vector<std::string> seen;
    App().focusChanged.Subscribe(Delegate<void(bool)>(
        this, "focus", [&seen](bool focused) { seen.push_back(focused ? "focused" : "focus lost"); }));
    App().pauseChanged.Subscribe(Delegate<void(bool)>(
        this, "pause", [&seen](bool paused) { seen.push_back(paused ? "paused" : "resumed"); }));
    struct Case {
        const char* name;
        SDL_WindowEventID leave;
        SDL_WindowEventID back;
    };
    const Case cases[] = {
        {"focus", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
        {"minimise", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
    };
    int copies = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        Prefs::SetString("left by", c.name);
        WindowEvent(c.leave);
        PumpAndRun();
        EXPECT_EQ((std::vector<std::string>{"focus lost", "paused"}), seen);
        EXPECT_TRUE(App().isPaused());
        EXPECT_FALSE(App().isFocused());
        // The file as it is now, read by a store of its own.
        const std::string copy = data.File("copy" + std::to_string(++copies));
        Files::CreateDirectory(copy);
        TestSupport::PutBytes(Files::Combine(copy, Prefs::FileName),
                              TestSupport::RawBytes(data.File(Prefs::FileName)));
        Files::SetPersistentDataPath(copy);
        EXPECT_EQ(c.name, Prefs::GetString("left by"));
        Files::SetPersistentDataPath(data.Path());

        WindowEvent(c.back);
        PumpAndRun();
        EXPECT_EQ((std::vector<std::string>{"focus lost", "paused", "resumed", "focused"}), seen);
        EXPECT_FALSE(App().isPaused());
        EXPECT_TRUE(App().isFocused());
    }
    App().focusChanged.Unsubscribe(Delegate<void(bool)>(this, "focus", [](bool) {}));
    App().pauseChanged.Unsubscribe(Delegate<void(bool)>(this, "pause", [](bool) {}));
    Prefs::ResetForTests();
}

// A button at screen (100..500, 1700..1820): window (50..250, 50..110). The mouse reaches it as a tap does,
// from the frame after the pump; a press the window loses on the way is lifted without a click.
TEST_F(GameWindowTest, TheMouseClicksTheButtonUnderItFromTheNextFrame) {
    auto canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<UI::RectTransform>();
    canvasObject->AddComponent<UI::Canvas>();
    auto face = SceneObject::Create("Play", &canvasObject->transform());
    auto rect = face->AddComponent<UI::RectTransform>();
    rect->SetAnchorMin(Vector2::zero());
    rect->SetAnchorMax(Vector2::zero());
    rect->SetPivot(Vector2::zero());
    rect->SetSizeDelta({400, 120});
    rect->SetAnchoredPosition({100, 1700});
    auto image = face->AddComponent<UI::Image>();
    auto button = face->AddComponent<UI::Button>();
    button->SetTargetGraphic(image);
    int clicks = 0;
    button->onClick().AddListener([&clicks] { ++clicks; });
    UI::LayoutRebuilder::RebuildScene(Scene::Active());

    Mouse(SDL_MOUSEBUTTONDOWN, 150, 80);
    Mouse(SDL_MOUSEBUTTONUP, 150, 80);
    EXPECT_TRUE(window->PumpEvents(App()));
    EXPECT_EQ(0, clicks) << "not in the middle of the drawing step";
    RunFrames(1);
    EXPECT_EQ(1, clicks);

    Mouse(SDL_MOUSEBUTTONDOWN, 150, 80);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Mouse(SDL_MOUSEBUTTONUP, 150, 80);
    PumpAndRun();
    EXPECT_EQ(1, clicks) << "the press was lost with the focus";
    EXPECT_FALSE(UI::UIInput::IsPointerDown());
    EXPECT_NE(UI::SelectionState::Pressed, button->currentSelectionState()) << "the press was lifted";
    EXPECT_FALSE(Touchscreen::isPressed());
}

// Resting between frames never holds input back: a press ends the rest (however long it was to be) with
// the touch taken, and a held finger's moves are taken without ending it.
TEST_F(GameWindowTest, APressEndsTheRestBetweenFramesWithTheTouchTaken) {
    Mouse(SDL_MOUSEBUTTONDOWN, 135, 240);
    window->WaitEvents(App(), 3600.0);
    RunFrames(1);
    EXPECT_TRUE(Touchscreen::isPressed()) << "the press was handled before the rest ended";
    Mouse(SDL_MOUSEMOTION, 405, 720);
    window->WaitEvents(App(), 0.0);
    RunFrames(1);
    ExpectNear({811, 479}, Touchscreen::position(), "the move taken by the rest that ran out");
}

// The window shows its picture again whenever it was exposed or resized, and after each upload.
TEST_F(GameWindowTest, AnExposedWindowAsksForItsPictureAgain) {
    Bitmap picture(540, 960);
    window->Upload(picture);
    EXPECT_FALSE(window->Shown()) << "a new picture waits to be shown";
    window->Show();
    EXPECT_TRUE(window->Shown());
    for (SDL_WindowEventID what : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        WindowEvent(what);
        EXPECT_TRUE(window->PumpEvents(App()));
        EXPECT_FALSE(window->Shown()) << "after window event " << static_cast<int>(what);
        window->Show();
    }
}

} // namespace
