#pragma once

#include "Platform/Runtime/Rect.h"
#include "Platform/Runtime/Vector2.h"

#include <memory>
#include <string>

union SDL_Event;

namespace Platform {

class Application;
class Bitmap;

// How the desktop window opens: a portrait 9:16 window that can be resized.
struct WindowOptions {
    std::string title = "ZiB Screw Puzzle";
    int width = 540;
    int height = 960;
    // Present in step with the display; the frame loop's own cap paces frames where it is not honoured.
    bool vsync = true;
};

// The desktop window over SDL2: it shows the drawn screen through a streaming texture, letterboxed to the
// screen's aspect so the view scales with the window, and turns the mouse into the primary touch (left
// button press, move while pressed, release, fed to Touchscreen in screen pixels, origin bottom left) and
// into the UI's pointer (UIInput, from the next frame's start, where the touch shows too). Losing focus or
// being minimised is a phone's app switch (focus lost, then paused); focus coming back or a restore is the
// return (resumed, then focused). Closing the window quits through the application's quit path.
//
// Ownership: the runner (or a test) owns the window; SDL's video subsystem lives as long as it. Main thread
// only, like SDL's video calls. One window at a time.
class GameWindow {
public:
    // Throws InvalidOperationException with SDL's reason when no window can be opened.
    explicit GameWindow(WindowOptions options = {});
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow();

    // Whether a desktop display is there to open a window on (X11 or Wayland named in the environment, or
    // an SDL video driver chosen explicitly).
    static bool DisplayAvailable();

    // Handles the events waiting: mouse as touch and UI pointer, focus and minimise as the application's
    // focus and pause, a resize, the close button (which calls app.Quit()). False once the window has been
    // closed.
    bool PumpEvents(Application& app);
    // Rests up to `seconds` on the window's event queue, handling what arrives as PumpEvents does; returns
    // at once on anything but a held finger's move (a press, a key, the window's own events), so resting
    // never delays input, and after the time otherwise.
    void WaitEvents(Application& app, double seconds);
    bool IsClosed() const noexcept;
    // SDL's id of the window, for tests that post events to it.
    unsigned WindowId() const noexcept;

    // The picture size that fills the view at the window's current size, in its output pixels.
    Vector2 ViewSize() const;
    // Where the view lies in the window's output, in pixels from the top left.
    Rect ViewArea() const;
    // A point of the window (pixels from the top left, as mouse events give it) in screen pixels, origin at
    // the bottom left; outside the view when the point is on a letterbox bar.
    Vector2 WindowToScreen(float x, float y) const;

    // Copies the picture into the window's texture (made again when the picture's size changes).
    void Upload(const Bitmap& picture);
    // Shows the last uploaded picture over the view, black bars around it.
    void Show();
    // Whether the window shows the last uploaded picture: false after an upload, and after the window was
    // exposed or resized, until the next Show.
    bool Shown() const noexcept;
    void Present(const Bitmap& picture) {
        Upload(picture);
        Show();
    }

private:
    // One event, as PumpEvents handles it; true when it is worth starting a frame for.
    bool Handle(const SDL_Event& event, Application& app);

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Platform
