#pragma once

#include "Platform/Runtime/Rect.h"

namespace Platform {

// The device screen in pixels. The window backend (or a test) sets it; the headless default is a
// portrait phone. Main thread only.
class Screen {
public:
    static int width() noexcept;
    static int height() noexcept;
    static float dpi() noexcept;
    // The part of the screen clear of notches and system bars, in pixels.
    static Rect safeArea() noexcept;

    static void SetResolution(int width, int height);
    static void SetSafeArea(Rect area);
    static void Reset();
};

} // namespace Platform
