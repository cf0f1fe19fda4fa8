#pragma once

#include "Platform/Runtime/Vector2.h"

namespace Platform {

// The device's primary touch, read once per frame by the game. The window backend (the mouse stands in for
// the finger) and tests feed it with Press, Move and Release; what is fed between two frames, or during a
// frame, shows from the next frame on, as the engine's input samples at the start of a frame. A press and a
// release fed before the same frame show in that frame as began and ended, no longer pressed.
//
// Ownership: one process-wide touch state (Reset restores it for tests). Threads: main thread only, like
// the frame loop whose frame count stamps the changes.
class Touchscreen {
public:
    // Whether the device has a touch screen; true on the phones the game runs on (and in tests).
    static bool HasTouchscreen() noexcept;
    static void SetHasTouchscreen(bool value) noexcept;

    // --- the primary touch, as of the current frame
    static bool isPressed();
    // The press began (ended) at the start of this frame.
    static bool wasPressedThisFrame();
    static bool wasReleasedThisFrame();
    // Screen pixels, origin at the bottom left; the last position fed, kept after the release.
    static Vector2 position();

    // --- feeding
    // The finger goes down at the point; while it is down, a further press only moves it.
    static void Press(Vector2 screenPosition);
    static void Move(Vector2 screenPosition);
    // The finger lifts; nothing when it is not down.
    static void Release();

    static void Reset();
};

} // namespace Platform
