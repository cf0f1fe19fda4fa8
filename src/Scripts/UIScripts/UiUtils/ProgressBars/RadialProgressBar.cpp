/*
 * Turns a value into the fill amount of a radial image, keeping the raw value for later rewrites.
 */
#include "Scripts/UIScripts/UiUtils/ProgressBars/RadialProgressBar.h"

#include "Platform/Runtime/Mathf.h"
#include "Platform/UI/Image.h"

namespace ZiBPlatform::UI::Utils {

void RadialProgressBar::SetValue(float value) {
    if (_startAngle > _endAngle) {
        _endAngle = _startAngle;
    }
    _value = value;
    float start = _startAngle / 360.0f;
    // Angles 90 and 270 with value 0.5 give 0.25 + 0.5 x (0.75 - 0.25) = 0.5.
    float fill = start + Platform::Mathf::Clamp01(value) * (_endAngle / 360.0f - start);
    if (_progressFillImage && !_progressFillImage->IsDestroyed()) {
        _progressFillImage->SetFillAmount(fill);
    }
}

void RadialProgressBar::OnValidate() {
    SetValue(_value);
}

void RadialProgressBar::AfterClone(const Platform::CloneMap& map) {
    Cloneable::AfterClone(map);
    map.Remap(_progressFillImage);
}

} // namespace ZiBPlatform::UI::Utils
