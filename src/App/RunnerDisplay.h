#pragma once

#include "Platform/Render/Bitmap.h"

#include <memory>
#include <optional>
#include <string>

namespace Platform {
class Application;
class GameWindow;
class SceneDrawer;
} // namespace Platform

namespace ZiBRunner {

// A PNG of one frame of the running game, drawn headless at the screen's size when the loop renders that
// frame (by its frame count), or at once by WriteNow. Subscribes to the application's render step for its
// lifetime; the application and the drawer must outlive it. Main thread only.
class FrameCapture {
public:
    FrameCapture(Platform::Application& app, Platform::SceneDrawer& drawer, std::string path,
                 std::optional<int> frame);
    FrameCapture(const FrameCapture&) = delete;
    FrameCapture& operator=(const FrameCapture&) = delete;
    ~FrameCapture();

    bool Written() const noexcept { return _written; }
    // The frame it waits for, when one was named.
    std::optional<int> Frame() const noexcept { return _frame; }
    // Draws the active scene as it stands and writes it (once). Throws IOException when it cannot be
    // written.
    void WriteNow();

private:
    void OnRender();

    Platform::Application& _app;
    Platform::SceneDrawer& _drawer;
    std::string _path;
    std::optional<int> _frame;
    bool _written = false;
};

// How long a window frame lasts, its rest included: one frame at the rate, or, once 60 frames in a row have
// painted nothing, a 30th of a second (the scene is still; a press or a key ends any rest at once).
double FrameRest(int rate, int stillFrames);

// Shows the game in the window until it is closed: each frame the loop draws the active scene at the view's
// size and presents it, then hands the window's events on (the mouse as the touch, closing as the
// application's quit). A frame in which nothing looks different draws, uploads and presents nothing. Frames
// are paced at 120 a second (unless the game set a rate of its own), resting between them on the window's
// event queue, so a press or a key starts the next frame at once; fixed physics steps follow game time, not
// the drawing rate. Returns once the loop has quit. The application must run on the real clock.
void RunInWindow(Platform::Application& app, Platform::GameWindow& window, Platform::SceneDrawer& drawer);

} // namespace ZiBRunner
