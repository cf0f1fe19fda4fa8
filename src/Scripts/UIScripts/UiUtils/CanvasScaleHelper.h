#pragma once

#include "Platform/Scene/Component.h"

#include <memory>

namespace Platform::UI {
class CanvasScaler;
}

namespace ZiBPlatform::UI::Utils {

// Makes its canvas scale by width on screens narrower than the scaler's reference aspect and by height on
// wider ones, each time it is enabled. Owned by the canvas's object; main thread only.
class CanvasScaleHelper : public Platform::Component {
public:
    CanvasScaleHelper() = default;

    // The match value for a safe area of this aspect: 0 (width) below the reference aspect, else 1.
    static float MatchFor(float safeAreaAspect, float referenceAspect) {
        return safeAreaAspect < referenceAspect ? 0.0f : 1.0f;
    }

    std::shared_ptr<Platform::UI::CanvasScaler> _canvasScaler;

protected:
    void OnEnable() override;
};

} // namespace ZiBPlatform::UI::Utils
