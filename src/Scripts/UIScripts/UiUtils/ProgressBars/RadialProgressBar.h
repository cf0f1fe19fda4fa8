#pragma once

#include "Platform/Scene/Cloneable.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/BaseProgressBar.h"

#include <memory>

namespace Platform::UI {
class Image;
} // namespace Platform::UI

namespace ZiBPlatform::UI::Utils {

// A bar that fills an arc of a radially filled image between two angles (degrees of the full circle):
// fill = startAngle/360 + clamp(v, 0, 1) x (endAngle/360 - startAngle/360). An end angle below the start
// is raised to it for good on the next write.
//
// Owned by its scene object, which also holds the image; main thread only.
class RadialProgressBar : public Platform::Cloneable<RadialProgressBar, BaseProgressBar> {
public:
    RadialProgressBar() = default;

    float Value() const override { return _value; }
    void SetValue(float value) override;
    // Writes the held value again, as an edit of the bar's fields does (see ProgressBar::OnValidate).
    void OnValidate();

    // --- set on the template
    const std::shared_ptr<Platform::UI::Image>& ProgressFillImage() const noexcept {
        return _progressFillImage;
    }
    void SetProgressFillImage(std::shared_ptr<Platform::UI::Image> image) {
        _progressFillImage = std::move(image);
    }
    float StartAngle() const noexcept { return _startAngle; }
    void SetStartAngle(float degrees) noexcept { _startAngle = degrees; }
    float EndAngle() const noexcept { return _endAngle; }
    void SetEndAngle(float degrees) noexcept { _endAngle = degrees; }

protected:
    void AfterClone(const Platform::CloneMap& map) override;

private:
    std::shared_ptr<Platform::UI::Image> _progressFillImage;
    float _value = 0.0f;
    float _startAngle = 0.0f;
    float _endAngle = 360.0f;
};

} // namespace ZiBPlatform::UI::Utils
