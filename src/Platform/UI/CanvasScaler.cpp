/*
 * Keeps the scaling settings within usable ranges and turns a screen size into one scale factor,
 * either the constant or one drawn from the width and height ratios.
 */
#include "Platform/UI/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

void CanvasScaler::SetScaleFactor(float value) noexcept {
    _scaleFactor = std::max(0.01f, value);
}

void CanvasScaler::SetReferenceResolution(Vector2 value) noexcept {
    constexpr float minimum = 0.00001f;
    // Both axes are divisors in ComputeScaleFactor, so neither may reach zero.
    _referenceResolution = {std::max(minimum, value.x), std::max(minimum, value.y)};
}

void CanvasScaler::SetMatchWidthOrHeight(float value) noexcept {
    _matchWidthOrHeight = std::clamp(value, 0.0f, 1.0f);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
    if (_uiScaleMode == ScaleMode::ConstantPixelSize) {
        return _scaleFactor;
    }
    float widthRatio = screenSize.x / _referenceResolution.x;
    float heightRatio = screenSize.y / _referenceResolution.y;
    switch (_screenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(widthRatio, heightRatio);
    case ScreenMatchMode::Shrink:
        return std::max(widthRatio, heightRatio);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Blended in log space, so that a half match of a double-wide screen scales by the square root.
    float logWidth = std::log2(widthRatio);
    float logHeight = std::log2(heightRatio);
    // A 1600 x 600 screen against 800 x 600 gives logs 1 and 0; a match of 0.5 yields 2^0.5, about
    // 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * _matchWidthOrHeight);
}

} // namespace Platform::UI
