/*
 * Keeps an image's fill and sprite settings within usable ranges and turns the fill settings into
 * the shape to draw. The setters clamp as values come in, so Fill can use the amount as a fraction
 * without checking it again. Fill changes nothing and works in fractions of the rectangle, so its
 * result doesn't depend on the image's size.
 */
#include "Platform/UI/Image.h"

#include <algorithm>

namespace Platform::UI {

void Image::SetSpritePixelSize(Vector2 pixels, float pixelsPerUnit) noexcept {
    _spritePixelSize = {std::max(0.0f, pixels.x), std::max(0.0f, pixels.y)};
    _spritePixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
}

void Image::SetFillAmount(float value) noexcept {
    _fillAmount = std::clamp(value, 0.0f, 1.0f);
}

void Image::SetPixelsPerUnitMultiplier(float value) noexcept {
    _pixelsPerUnitMultiplier = std::max(0.01f, value);
}

FillGeometry Image::Fill() const {
    FillGeometry fill;
    if (_type != ImageType::Filled) {
        return fill;
    }
    float f = _fillAmount;
    // The second modulo brings negative origins into 0..3 as well, so the table lookups below stay
    // in range: -1 gives 3, and 5 gives 1.
    int origin = ((_fillOrigin % 4) + 4) % 4;
    switch (_fillMethod) {
    case FillMethod::Horizontal:
        fill.area = (origin % 2 == 0) ? Rect{0, 0, f, 1} : Rect{1 - f, 0, f, 1};
        return fill;
    case FillMethod::Vertical:
        fill.area = (origin % 2 == 0) ? Rect{0, 0, 1, f} : Rect{0, 1 - f, 1, f};
        return fill;
    case FillMethod::Radial90: {
        // The quarter lies inside the rectangle around its origin corner.
        static constexpr Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static constexpr float spanStart[4] = {0, -90, 180, 90};
        fill.radial = true;
        fill.centre = corners[origin];
        // A clockwise fill starts at the far end of the same quarter and sweeps back. Origin 1
        // spans -90 to 0 degrees, so at amount 0.5 it starts at 0 and sweeps -45.
        fill.startDegrees = _fillClockwise ? spanStart[origin] + 90 : spanStart[origin];
        fill.sweepDegrees = (_fillClockwise ? -90.0f : 90.0f) * f;
        return fill;
    }
    case FillMethod::Radial180: {
        // The half lies inside the rectangle around the middle of its origin side.
        static constexpr Vector2 sides[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static constexpr float spanStart[4] = {0, -90, 180, 90};
        fill.radial = true;
        fill.centre = sides[origin];
        fill.startDegrees = _fillClockwise ? spanStart[origin] + 180 : spanStart[origin];
        fill.sweepDegrees = (_fillClockwise ? -180.0f : 180.0f) * f;
        return fill;
    }
    case FillMethod::Radial360: {
        static constexpr float startAt[4] = {-90, 0, 90, 180};
        fill.radial = true;
        fill.startDegrees = startAt[origin];
        fill.sweepDegrees = (_fillClockwise ? -360.0f : 360.0f) * f;
        return fill;
    }
    }
    return fill;
}

} // namespace Platform::UI
