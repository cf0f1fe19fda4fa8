#pragma once

#include "Platform/Runtime/Vector2.h"

#include <memory>
#include <vector>

namespace Platform {
class SceneObject;
}

namespace Platform::UI {

class Canvas;
class Graphic;

// One graphic under a screen point.
struct RaycastResult {
    std::shared_ptr<Graphic> graphic;
    std::shared_ptr<SceneObject> gameObject;
    const Canvas* sortingCanvas = nullptr;
    int depth = 0; // draw order within the scene: larger is drawn later, on top
};

// The UI hit test and the touch path, over the active scene. A screen point reaches the graphics whose
// rectangles contain it and that take raycasts: enabled, active, `raycastTarget`, inside an enabled canvas,
// and under no canvas group that stops blocking raycasts (such a subtree lets taps through to what lies
// beneath). The top-most is decided as the engine draws: overlay canvases over camera ones, then the
// sorting layer's value, then the canvas's sort order, then hierarchy order (later siblings on top).
//
// A tap is delivered as the engine's input module does: pointer down to the nearest down handler at or above
// the top-most hit, pointer up to the object that took the press, and a click when the nearest click handler
// above the hit is that same object. The top-most hit always takes the tap, whether or not anything there
// handles it: a full-screen image stops taps to what lies below, and a non-interactable button swallows
// its tap without a click. An exception from a handler is logged and ends that tap.
//
// The window's pointer goes the same way, one change at a time (PointerDown, PointerMove, PointerUp): the
// press also finds the nearest scroll view at or above the hit, which takes the drag once the pointer has
// moved DragThreshold pixels from where it went down; the press is then lifted without a click. The release
// is tested at its own point: the click goes to the pressed object only when the release is over it. UI over
// the board keeps the touch from it by the board's own hit test (the same raycast).
//
// Main thread only. Tap keeps nothing between calls; the window's pointer is one process-wide state, its
// objects held weakly.
class UIInput {
public:
    // Screen pixels the pointer moves before a drag begins.
    static constexpr float DragThreshold = 10.0f;

    // Top-most first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
    // The object that took the press (null when the tap met no graphic or no handler).
    static std::shared_ptr<SceneObject> Tap(Vector2 screenPosition);

    // The window's pointer. A down while down, or a move or an up while up, does nothing.
    static void PointerDown(Vector2 screenPosition);
    static void PointerMove(Vector2 screenPosition);
    static void PointerUp(Vector2 screenPosition);
    // The window lost the pointer (focus gone, closed): the press is lifted and a drag ended, no click.
    static void CancelPointer();
    static bool IsPointerDown();
    // Forgets the window's pointer without sending anything (tests).
    static void ResetPointer();
};

} // namespace Platform::UI
