#pragma once

#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Scene/Component.h"

namespace ZiBPlatform::UI {

// The passport's horizontal swipe check on the primary touch: a finger that travels more than the
// threshold sideways (and more sideways than up or down) raises SwipeDetected with its direction. A
// continuing drag is measured again from where the last swipe was seen. Kept local to the passport until
// the lobby's shared swipe detector takes its place; it has the same events and rules.
// Owned by its scene object; main thread only.
class PassportSwipeCheck : public Platform::Component {
public:
    enum class SwipeDirection { Left = 0, Right = 1 };

    static constexpr float SWIPE_THRESHOLD = 60.0f;

    Platform::Event<SwipeDirection> SwipeDetected;
    // Only a lifting finger ends a swipe; otherwise every move is checked too.
    bool DetectSwipeAfterRelease = true;

    float HorizontalMoveValue() const noexcept { return _horizontal; }
    float VerticalMoveValue() const noexcept { return _vertical; }

    std::string TypeName() const override { return "ZiBPlatform.UI.PassportSwipeCheck"; }

protected:
    void Update() override;

private:
    void Detect();

    Platform::Vector2 _fingerDownPos;
    Platform::Vector2 _fingerUpPos;
    float _horizontal = 0.0f;
    float _vertical = 0.0f;
};

} // namespace ZiBPlatform::UI
