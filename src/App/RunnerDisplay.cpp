#include "App/RunnerDisplay.h"

#include "Platform/Loop/Application.h"
#include "Platform/Loop/Time.h"
#include "Platform/Render/SceneDrawer.h"
#include "Platform/Render/Screen.h"
#include "Platform/Window/GameWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace ZiBRunner {

FrameCapture::FrameCapture(Platform::Application& app, Platform::SceneDrawer& drawer, std::string path,
                           std::optional<int> frame)
    : _app(app), _drawer(drawer), _path(std::move(path)), _frame(frame) {
    _app.render.Subscribe(Platform::Delegate<void()>(this, "capture", [this] { OnRender(); }));
}

FrameCapture::~FrameCapture() {
    _app.render.Unsubscribe(Platform::Delegate<void()>(this, "capture", [] {}));
}

void FrameCapture::OnRender() {
    if (!_written && _frame && Platform::Time::frameCount() == *_frame) {
        WriteNow();
    }
}

void FrameCapture::WriteNow() {
    if (_written) {
        return;
    }
    _written = true;
    Platform::Bitmap picture =
        _drawer.Draw(_app.ActiveScene(), Platform::Screen::width(), Platform::Screen::height());
    picture.WritePng(_path);
    std::printf("zib-runner: frame %d written to %s\n", Platform::Time::frameCount(), _path.c_str());
}

double FrameRest(int rate, int stillFrames) {
    constexpr int StillFramesBeforeResting = 60;
    constexpr double RestingRate = 30;
    const double frame = 1.0 / std::max(1, rate);
    return stillFrames >= StillFramesBeforeResting ? std::max(frame, 1.0 / RestingRate) : frame;
}

void RunInWindow(Platform::Application& app, Platform::GameWindow& window, Platform::SceneDrawer& drawer) {
    // The engine's own target, unless the game set a rate of its own.
    constexpr int FrameCap = 120;
    Platform::Bitmap picture;
    int stillFrames = 0; // frames in a row that painted nothing
    int owner = 0;       // the identity of the render step below
    app.render.Subscribe(Platform::Delegate<void()>(&owner, "window", [&] {
        Platform::Vector2 size = window.ViewSize();
        int width = static_cast<int>(size.x);
        int height = static_cast<int>(size.y);
        if (picture.width() != width || picture.height() != height) {
            picture = Platform::Bitmap(width, height);
        }
        // A frame that looks as the last one did draws, uploads and presents nothing.
        if (drawer.Redraw(app.ActiveScene(), picture)) {
            window.Upload(picture);
            stillFrames = 0;
        } else {
            ++stillFrames;
        }
        if (!window.Shown()) {
            window.Show();
        }
        window.PumpEvents(app);
    }));
    // The application's Run, resting on the window's events rather than in a sleep: a press or a key ends
    // the rest, so input waits for no frame time.
    using clock = std::chrono::steady_clock;
    while (!app.isQuitting() && !app.IsShuttingDown()) {
        const auto started = clock::now();
        app.AdvanceRealtime(app.FrameSeconds()); // a manual clock moves as Run moves it; a real one runs
        app.Frame();
        const int rate = app.targetFrameRate() > 0 ? app.targetFrameRate() : FrameCap;
        const double left =
            FrameRest(rate, stillFrames) - std::chrono::duration<double>(clock::now() - started).count();
        if (left > 0) {
            window.WaitEvents(app, left);
        }
    }
    app.render.Unsubscribe(Platform::Delegate<void()>(&owner, "window", [] {}));
}

} // namespace ZiBRunner
