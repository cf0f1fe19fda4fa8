#pragma once

#include <string>

namespace Platform {

// A picture of what the screen shows: the running application's active scene drawn headless at the
// screen's size, as the window would show it. Main thread only.
class ScreenCapture {
public:
    // Writes the picture as a PNG file (the folder must exist). Throws InvalidOperationException when no
    // application runs and IOException when the file cannot be written.
    static void CaptureScreenshot(const std::string& path);
};

} // namespace Platform
