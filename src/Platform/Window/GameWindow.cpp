/*
 * Opens an SDL window, shows an uploaded picture in it and turns its events into touches, text
 * input and app switches. PumpEvents and WaitEvents both pass what they take from SDL's queue to
 * Handle, which updates Touchscreen at once but posts the UI's share to the main thread. Upload
 * fills a texture and Show presents it, so a new picture needs both, in that order. Show and
 * WindowToScreen both work from ViewArea, which keeps a touch aligned with the pixel drawn under
 * it.
 */
#include "Platform/Window/GameWindow.h"

#include "Platform/Input/Touchscreen.h"
#include "Platform/Loop/Application.h"
#include "Platform/Render/Bitmap.h"
#include "Platform/Render/Screen.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/UIInput.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Platform {

namespace {

// SDL keeps one current error message, so this has to be called straight after the call that
// failed, before another SDL call can replace the text.
[[noreturn]] void Fail(const std::string& what) {
    throw InvalidOperationException(what + ": " + SDL_GetError());
}

// The order a phone reports an app switch in: focus goes before the pause, and comes back after it.
void Leave(Application& app) {
    app.SetFocus(false);
    app.SetPause(true);
}

void Return(Application& app) {
    app.SetPause(false);
    app.SetFocus(true);
}

// The UI takes the pointer inside the frame, where the touch shows too, not in the middle of the drawing
// step that pumps the window.
template <class Step>
void ToUI(Application& app, Step step) {
    app.PostToMainThread(std::move(step));
}

} // namespace

// Owns the SDL handles as raw pointers. The destructor releases them in reverse order of creation
// and skips whatever was never made, so it also serves a constructor that stopped half way.
struct GameWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    // Set by a quit or close event and not cleared again here; both event loops stop on it.
    bool closed = false;
    // Whether the window shows the last uploaded picture (an exposed or resized window needs it again).
    bool shown = false;
    // True from a left press accepted inside the view until its release or lift. Moves and
    // releases are ignored while it is false.
    bool pressed = false;
    bool videoStarted = false;

    ~Impl() {
        if (texture) {
            SDL_DestroyTexture(texture);
        }
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        if (videoStarted) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    // Window points to output pixels (they differ on high-density displays).
    Vector2 OutputScale() const {
        // Starting at 1 and dividing by at least 1 keeps the scale finite if a size comes back as
        // zero. A window 500 points wide with 1000 output pixels gives 2.
        int ww = 1, wh = 1, ow = 1, oh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        return {static_cast<float>(ow) / static_cast<float>(std::max(1, ww)),
                static_cast<float>(oh) / static_cast<float>(std::max(1, wh))};
    }
};

// Each handle is stored in the already built Impl as soon as it exists, so when a later step
// throws, the member's destruction frees the earlier ones.
GameWindow::GameWindow(WindowOptions options) : _impl(std::make_unique<Impl>()) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail("No window can be opened");
    }
    // Set only after the subsystem has started, so the destructor's SDL_QuitSubSystem matches a
    // successful start.
    _impl->videoStarted = true;
    _impl->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_impl->window) {
        Fail("The window could not be opened");
    }
    Uint32 flags = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // SDL's first working driver (a GPU one on a desktop, or the one $SDL_RENDER_DRIVER names), else
    // software.
    _impl->renderer = SDL_CreateRenderer(_impl->window, -1, flags);
    if (!_impl->renderer) {
        _impl->renderer = SDL_CreateRenderer(_impl->window, -1, flags | SDL_RENDERER_SOFTWARE);
    }
    if (!_impl->renderer) {
        Fail("The window has no renderer");
    }
    // SDL reads this hint when a texture is created, so it has to be set before the first Upload
    // makes one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Typed text for the focused text field; the field decides what to keep.
    SDL_StartTextInput();
}

// Defined here because the unique_ptr can delete Impl only where Impl is a complete type.
GameWindow::~GameWindow() = default;

// Looks only at the environment and opens nothing; one of these variables being set and not empty
// is enough.
bool GameWindow::DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            return true;
        }
    }
    return false;
}

bool GameWindow::IsClosed() const noexcept {
    return _impl->closed;
}

unsigned GameWindow::WindowId() const noexcept {
    return SDL_GetWindowID(_impl->window);
}

// The largest rectangle of the screen's shape that fits the output, centred. It tries the full
// width first and falls back to the full height. For a 1080 by 1920 screen in a 1000 by 1000
// output, the height would be 1777, so it becomes 1000, the width 562.5 is floored to 562, and x
// is (1000 - 562) / 2 = 219.
Rect GameWindow::ViewArea() const {
    int ow = 1, oh = 1;
    SDL_GetRendererOutputSize(_impl->renderer, &ow, &oh);
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    float width = static_cast<float>(ow);
    float height = width / aspect;
    if (height > static_cast<float>(oh)) {
        height = static_cast<float>(oh);
        width = height * aspect;
    }
    // Whole pixels, so the integer casts in Show lose nothing, and at least 1, so WindowToScreen
    // can divide by them.
    width = std::max(1.0f, std::floor(width));
    height = std::max(1.0f, std::floor(height));
    return {std::floor((static_cast<float>(ow) - width) / 2),
            std::floor((static_cast<float>(oh) - height) / 2), width, height};
}

Vector2 GameWindow::ViewSize() const {
    Rect view = ViewArea();
    return {view.width, view.height};
}

// Goes from window points to output pixels, then to a fraction of the view, then to screen units
// with y turned to point up. With a scale of 2 and a view at x 219, 562 wide, x = 250 gives (500 -
// 219) / 562 = 0.5, or 540 on a 1080 wide screen. Points on the bars give values outside the
// screen, which Handle rejects or clamps.
Vector2 GameWindow::WindowToScreen(float x, float y) const {
    Vector2 scale = _impl->OutputScale();
    Rect view = ViewArea();
    float fx = (x * scale.x - view.x) / view.width;
    float fy = (y * scale.y - view.y) / view.height;
    return {fx * static_cast<float>(Screen::width()), (1.0f - fy) * static_cast<float>(Screen::height())};
}

// Applies one event and returns whether it should end a wait; only mouse motion returns false.
bool GameWindow::Handle(const SDL_Event& event, Application& app) {
    auto inView = [](Vector2 p) {
        return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(Screen::width()) &&
               p.y < static_cast<float>(Screen::height());
    };
    // A drag that leaves the view goes on along its edge instead of being dropped. Unlike inView,
    // this lets a point lie exactly on the far edge.
    auto clamped = [](Vector2 p) {
        return Vector2{std::clamp(p.x, 0.0f, static_cast<float>(Screen::width())),
                       std::clamp(p.y, 0.0f, static_cast<float>(Screen::height()))};
    };
    // Pixel centres, as a finger on a pixel touches its middle.
    auto at = [this](int x, int y) {
        return WindowToScreen(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    };
    // A finger down when the window goes away is lifted, with no click for the UI.
    auto lift = [this, &app] {
        if (_impl->pressed) {
            // Cleared so that a minimise followed by a focus loss posts a single cancel, and a
            // button release arriving later is ignored.
            _impl->pressed = false;
            Touchscreen::Release();
            ToUI(app, [] { UI::UIInput::CancelPointer(); });
        }
    };
    {
        switch (event.type) {
        case SDL_QUIT:
            _impl->closed = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                _impl->closed = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                // Comes before Leave, so Touchscreen has no finger down when the app hears of the
                // lost focus and the pause.
                lift();
                Leave(app);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                Return(app);
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                _impl->shown = false;
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !_impl->pressed) {
                Vector2 point = at(event.button.x, event.button.y);
                // A press on the bars around the view starts nothing, so its later moves and
                // release are ignored too.
                if (inView(point)) {
                    _impl->pressed = true;
                    Touchscreen::Press(point);
                    ToUI(app, [point] { UI::UIInput::PointerDown(point); });
                }
            }
            break;
        case SDL_MOUSEMOTION:
            if (_impl->pressed) {
                Vector2 point = clamped(at(event.motion.x, event.motion.y));
                Touchscreen::Move(point);
                ToUI(app, [point] { UI::UIInput::PointerMove(point); });
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && _impl->pressed) {
                _impl->pressed = false;
                Vector2 point = clamped(at(event.button.x, event.button.y));
                // Release takes no point, so the final position is handed over first; the button
                // may come up somewhere no motion event reported.
                Touchscreen::Move(point);
                Touchscreen::Release();
                ToUI(app, [point] { UI::UIInput::PointerUp(point); });
            }
            break;
        case SDL_TEXTINPUT: {
            // Copied because the posted step can run after the event's buffer has been reused for
            // the next event.
            std::string typed(event.text.text);
            ToUI(app, [typed] { UI::InputField::ReceiveText(typed); });
            break;
        }
        case SDL_KEYDOWN:
            // These keys yield no SDL_TEXTINPUT, so they are passed on separately. SDL repeats
            // key-down events for a held key and repeats are not filtered out, so holding
            // backspace keeps deleting.
            if (event.key.keysym.sym == SDLK_BACKSPACE) {
                ToUI(app, [] { UI::InputField::ReceiveBackspace(); });
            } else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
                ToUI(app, [] { UI::InputField::ReceiveReturn(); });
            } else if (event.key.keysym.sym == SDLK_LEFT || event.key.keysym.sym == SDLK_RIGHT) {
                const int delta = event.key.keysym.sym == SDLK_LEFT ? -1 : 1;
                const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
                ToUI(app, [delta, shift] { UI::InputField::ReceiveCaretMove(delta, shift); });
            }
            break;
        default:
            break;
        }
    }
    // Checked after the switch so that a quit and a window close end the same way: the held press
    // is lifted, then the app is told to quit.
    if (_impl->closed) {
        lift();
        app.Quit();
    }
    // A held finger's moves are taken by the next frame as it comes; anything else is worth a frame now.
    return event.type != SDL_MOUSEMOTION;
}

bool GameWindow::PumpEvents(Application& app) {
    SDL_Event event;
    // Stops at the event that closes the window and leaves the rest in the queue.
    while (!_impl->closed && SDL_PollEvent(&event)) {
        Handle(event, app);
    }
    return !_impl->closed;
}

void GameWindow::WaitEvents(Application& app, double seconds) {
    using clock = std::chrono::steady_clock;
    // A fixed deadline on a steady clock: motion events that do not end the wait cannot lengthen
    // it, since each pass waits only for the time left. A negative time counts as zero.
    const auto due = clock::now() + std::chrono::duration_cast<clock::duration>(
                                        std::chrono::duration<double>(std::max(0.0, seconds)));
    SDL_Event event;
    while (!_impl->closed) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - clock::now()).count();
        // Less than a millisecond left is cut to 0 and counts as due. What is already queued is
        // still handled, so a wait of zero acts as a plain pump.
        if (left <= 0) {
            PumpEvents(app);
            return;
        }
        if (SDL_WaitEventTimeout(&event, static_cast<int>(left)) && Handle(event, app)) {
            // The event that ended the wait may have others behind it; they are drained now so the
            // coming frame sees them all.
            PumpEvents(app);
            return;
        }
    }
}

void GameWindow::Upload(const Bitmap& picture) {
    // An empty picture leaves the previous texture in place.
    if (picture.empty()) {
        return;
    }
    Impl& impl = *_impl;
    // The texture is kept between uploads and remade only when the picture's size changes.
    if (!impl.texture || impl.textureWidth != picture.width() || impl.textureHeight != picture.height()) {
        if (impl.texture) {
            SDL_DestroyTexture(impl.texture);
        }
        // The drawing's pixels are 32-bit words with alpha in the high byte: SDL's ARGB8888 as it stands.
        impl.texture = SDL_CreateTexture(impl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         picture.width(), picture.height());
        if (!impl.texture) {
            Fail("The window's texture could not be made");
        }
        // The picture replaces what lies under it; its alpha is not blended with the black
        // background.
        SDL_SetTextureBlendMode(impl.texture, SDL_BLENDMODE_NONE);
        impl.textureWidth = picture.width();
        impl.textureHeight = picture.height();
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(impl.texture, nullptr, &pixels, &pitch) != 0) {
        Fail("The window's texture could not be written");
    }
    const auto* source = reinterpret_cast<const unsigned char*>(picture.data());
    auto* target = static_cast<unsigned char*>(pixels);
    // SDL chooses the pitch and may pad the rows. Equal row lengths allow one copy; otherwise each
    // row is placed by its own offset: with a stride of 400 and a pitch of 512, row 2 goes from
    // byte 800 to byte 1024.
    if (pitch == picture.stride()) {
        std::memcpy(target, source, static_cast<std::size_t>(pitch) * picture.height());
    } else {
        for (int y = 0; y < picture.height(); ++y) {
            std::memcpy(target + static_cast<std::ptrdiff_t>(y) * pitch,
                        source + static_cast<std::ptrdiff_t>(y) * picture.stride(),
                        static_cast<std::size_t>(picture.stride()));
        }
    }
    SDL_UnlockTexture(impl.texture);
    // The new pixels are only in the texture; the window shows them after the next Show.
    impl.shown = false;
}

void GameWindow::Show() {
    Impl& impl = *_impl;
    // The whole output is cleared each time because the picture covers only the view: this paints
    // the bars black, and the whole window when there is no texture yet.
    SDL_SetRenderDrawColor(impl.renderer, 0, 0, 0, 255);
    SDL_RenderClear(impl.renderer);
    if (impl.texture) {
        Rect view = ViewArea();
        SDL_Rect target{static_cast<int>(view.x), static_cast<int>(view.y), static_cast<int>(view.width),
                        static_cast<int>(view.height)};
        SDL_RenderCopy(impl.renderer, impl.texture, nullptr, &target);
    }
    SDL_RenderPresent(impl.renderer);
    impl.shown = true;
}

bool GameWindow::Shown() const noexcept {
    return _impl->shown;
}

} // namespace Platform
