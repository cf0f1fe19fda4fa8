#include "Platform/Render/ScreenCapture.h"

#include "Platform/Loop/Application.h"
#include "Platform/Render/Bitmap.h"
#include "Platform/Render/SceneDrawer.h"
#include "Platform/Render/Screen.h"

namespace Platform {

void ScreenCapture::CaptureScreenshot(const std::string& path) {
    Application& app = Application::Current();
    // A drawer per capture: captures are rare, and a kept one would tie the font set to a singleton.
    SceneDrawer drawer;
    const Bitmap picture = drawer.Draw(app.ActiveScene(), Screen::width(), Screen::height());
    picture.WritePng(path);
}

} // namespace Platform
