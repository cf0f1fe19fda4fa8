#pragma once

#include "Platform/Scene/Component.h"

namespace ZiBPlatform::UI::Utils {

// Base of the progress bars: scene components that turn a progress value, 0 to 1, into the fill of an
// image. Callers drive a bar through SetValue; its images and limits are set on the template.
//
// Owned by its scene object; main thread only. When the bar is disabled, the tweens that target it are
// killed where they are (not completed), so a hidden bar stops animating.
class BaseProgressBar : public Platform::Component {
public:
    virtual float Value() const { return _valueProperty; }
    virtual void SetValue(float value) { _valueProperty = value; }

protected:
    BaseProgressBar() = default;
    BaseProgressBar(const BaseProgressBar&) = default;

    void OnDisable() override;

private:
    float _valueProperty = 0.0f;
};

} // namespace ZiBPlatform::UI::Utils
