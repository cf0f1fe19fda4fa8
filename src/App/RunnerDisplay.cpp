#include "App/RunnerDisplay.h"

#include "Platform/Loop/Application.h"
#include "Platform/Loop/Time.h"
#include "Platform/Render/SceneDrawer.h"
#include "Platform/Render/Screen.h"
#include "Platform/Window/GameWindow.h"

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

void RunInWindow(Platform::Application& app, Platform::GameWindow& window, Platform::SceneDrawer& drawer) {
    constexpr int FrameCap = 60;
    if (app.targetFrameRate() <= 0) {
        app.SetTargetFrameRate(FrameCap);
    }
    Platform::Bitmap picture;
    int owner = 0; // the identity of the render step below
    app.render.Subscribe(Platform::Delegate<void()>(&owner, "window", [&] {
        Platform::Vector2 size = window.ViewSize();
        int width = static_cast<int>(size.x);
        int height = static_cast<int>(size.y);
        if (picture.width() != width || picture.height() != height) {
            picture = Platform::Bitmap(width, height);
        }
        drawer.Draw(app.ActiveScene(), picture);
        window.Present(picture);
        window.PumpEvents(app);
    }));
    app.Run();
    app.render.Unsubscribe(Platform::Delegate<void()>(&owner, "window", [] {}));
}

} // namespace ZiBRunner
