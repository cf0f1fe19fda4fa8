#pragma once

#include "Platform/Runtime/Vector2.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"

namespace Platform::UI {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

// Decides the scale factor of the canvas on its object, by the engine's rules: a constant factor, or
// one that makes the reference resolution fit the screen (width and height blended logarithmically by
// `matchWidthOrHeight`, 0 = width, 1 = height). Owned by its scene object; main thread only.
class CanvasScaler : public Cloneable<CanvasScaler> {
public:
    CanvasScaler() = default;

    ScaleMode uiScaleMode() const noexcept { return _uiScaleMode; }
    void SetUiScaleMode(ScaleMode mode) noexcept { _uiScaleMode = mode; }
    float scaleFactor() const noexcept { return _scaleFactor; }
    // Values below 0.01 are raised to it.
    void SetScaleFactor(float value) noexcept;
    Vector2 referenceResolution() const noexcept { return _referenceResolution; }
    // Each axis is kept at least 0.00001.
    void SetReferenceResolution(Vector2 value) noexcept;
    ScreenMatchMode screenMatchMode() const noexcept { return _screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) noexcept { _screenMatchMode = mode; }
    float matchWidthOrHeight() const noexcept { return _matchWidthOrHeight; }
    // Clamped to 0..1.
    void SetMatchWidthOrHeight(float value) noexcept;

    // The factor for a screen of this size in pixels.
    float ComputeScaleFactor(Vector2 screenSize) const;

private:
    ScaleMode _uiScaleMode = ScaleMode::ConstantPixelSize;
    float _scaleFactor = 1.0f;
    Vector2 _referenceResolution{800.0f, 600.0f};
    ScreenMatchMode _screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0.0f;
};

} // namespace Platform::UI
