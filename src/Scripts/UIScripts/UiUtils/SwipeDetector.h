#pragma once

#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Scene/Component.h"

namespace ZiBPlatform::UI::Utils {

// Turns the primary touch's drags into horizontal swipes: once the finger has gone more than the threshold
// sideways (and more sideways than up or down) from where it went down, or from where the previous swipe
// ended, SwipeDetected is raised with the direction. Vertical drags are recognised and ignored. Reads the
// touch screen each frame; main thread only.
class SwipeDetector : public Platform::Component {
public:
    enum class SwipeDirection { Left = 0, Right = 1 };

    Platform::Event<SwipeDirection> SwipeDetected;

    float VerticalMoveValue() const noexcept;
    float HorizontalMoveValue() const noexcept;
    void OnSwipeLeft() { SwipeDetected.Invoke(SwipeDirection::Left); }
    void OnSwipeRight() { SwipeDetected.Invoke(SwipeDirection::Right); }
    void OnSwipeUp() {}
    void OnSwipeDown() {}

    // The latest finger position and the one a swipe is measured from.
    Platform::Vector2 _fingerDownPos{};
    Platform::Vector2 _fingerUpPos{};
    // Only when the finger lifts, not while it moves.
    bool DetectSwipeAfterRelease = false;
    float SWIPE_THRESHOLD = 60.0f;

    void Update() override;

private:
    void DetectSwipe();

    // Where the touch was last frame, to tell a moving finger from a resting one.
    Platform::Vector2 _lastSeen{};
};

} // namespace ZiBPlatform::UI::Utils
