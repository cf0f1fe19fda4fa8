/*
 * Turns the primary touch into left and right swipe events, polled once a frame. Update records
 * where the finger landed in _fingerUpPos and its latest place in _fingerDownPos, and Detect
 * compares the two. A recognised swipe moves the start to the latest place, so a further swipe
 * needs a fresh stretch of travel.
 */
#include "Scripts/UIScripts/Screens/Lobby/PassportSwipeCheck.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Input/Touchscreen.h"

#include <cmath>

namespace ZiBPlatform::UI {

using Platform::Touchscreen;
using VIDazedize::Utils::CustomLogger;

void PassportSwipeCheck::Update() {
    if (!Touchscreen::HasTouchscreen()) {
        return;
    }
    if (Touchscreen::wasPressedThisFrame()) {
        _fingerUpPos = Touchscreen::position();
        _fingerDownPos = _fingerUpPos;
        // A tap begins and ends in one frame: it is still measured.
        if (!Touchscreen::wasReleasedThisFrame()) {
            return;
        }
    }
    if (Touchscreen::wasReleasedThisFrame()) {
        _fingerDownPos = Touchscreen::position();
        Detect();
    } else if (Touchscreen::isPressed() && !DetectSwipeAfterRelease) {
        _fingerDownPos = Touchscreen::position();
        Detect();
    }
}

void PassportSwipeCheck::Detect() {
    const float dx = std::fabs(_fingerDownPos.x - _fingerUpPos.x);
    const float dy = std::fabs(_fingerDownPos.y - _fingerUpPos.y);
    _horizontal = dx;
    _vertical = dy;
    // Both tests are strict: 60 across is too short, and an exact diagonal such as 80 by 80 counts
    // as neither.
    if (dy > SWIPE_THRESHOLD && dy > dx) {
        CustomLogger::Log(this, "Vertical Swipe Detected!");
        _fingerUpPos = _fingerDownPos;
        return;
    }
    if (dx > SWIPE_THRESHOLD && dx > dy) {
        CustomLogger::Log(this, "Horizontal Swipe Detected!");
        const float signedDx = _fingerDownPos.x - _fingerUpPos.x;
        // The signed distance is taken first, since moving the start makes it zero.
        _fingerUpPos = _fingerDownPos;
        SwipeDetected.Invoke(signedDx > 0 ? SwipeDirection::Right : SwipeDirection::Left);
        return;
    }
    CustomLogger::Log(this, "No Swipe Detected!");
}

} // namespace ZiBPlatform::UI
