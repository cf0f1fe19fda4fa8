/*
 * Turns touchscreen input into left and right swipe callbacks; vertical swipes are only logged.
 * Update tracks the stroke and DetectSwipe judges it, with _fingerUpPos holding the stroke's start
 * and _fingerDownPos its latest point.
 */
#include "Scripts/UIScripts/UiUtils/SwipeDetector.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Input/Touchscreen.h"

#include <cmath>

namespace ZiBPlatform::UI::Utils {

using Platform::Touchscreen;
using VIDazedize::Utils::CustomLogger;

float SwipeDetector::VerticalMoveValue() const noexcept {
    return std::fabs(_fingerDownPos.y - _fingerUpPos.y);
}

float SwipeDetector::HorizontalMoveValue() const noexcept {
    return std::fabs(_fingerDownPos.x - _fingerUpPos.x);
}

void SwipeDetector::Update() {
    if (!Touchscreen::HasTouchscreen()) {
        return;
    }
    const Platform::Vector2 position = Touchscreen::position();
    if (Touchscreen::wasPressedThisFrame()) {
        // Both ends start at the touch, so no distance carries over from the previous stroke.
        _fingerUpPos = position;
        _fingerDownPos = position;
        if (Touchscreen::wasReleasedThisFrame()) {
            DetectSwipe();
        }
    } else if (Touchscreen::wasReleasedThisFrame()) {
        _fingerDownPos = position;
        DetectSwipe();
    } else if (Touchscreen::isPressed() && (position.x != _lastSeen.x || position.y != _lastSeen.y) &&
               !DetectSwipeAfterRelease) {
        _fingerDownPos = position;
        DetectSwipe();
    }
    _lastSeen = position;
}

void SwipeDetector::DetectSwipe() {
    const float dx = HorizontalMoveValue();
    const float dy = VerticalMoveValue();
    // The comparisons are strict, so an exact diagonal counts as no swipe.
    if (dy > SWIPE_THRESHOLD && dy > dx) {
        CustomLogger::Log(this, "Vertical Swipe Detected!");
        // Moving the start up to the latest point makes the next swipe in the same touch cover the
        // full threshold again.
        _fingerUpPos = _fingerDownPos;
    } else if (dx > SWIPE_THRESHOLD && dx > dy) {
        CustomLogger::Log(this, "Horizontal Swipe Detected!");
        // The signed distance must be taken before the start is overwritten, or it would be zero.
        const float way = _fingerDownPos.x - _fingerUpPos.x;
        _fingerUpPos = _fingerDownPos;
        if (way > 0.0f) {
            OnSwipeRight();
        } else if (way < 0.0f) {
            OnSwipeLeft();
        }
    } else {
        CustomLogger::Log(this, "No Swipe Detected!");
    }
}

} // namespace ZiBPlatform::UI::Utils
