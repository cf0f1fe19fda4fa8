#pragma once

#include "Platform/Runtime/Rect.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/UI/Graphic.h"

#include <string>
#include <string_view>

namespace Platform::UI {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

// The part of a filled image's rectangle that is drawn, in fractions of the rectangle. A straight fill is
// a sub-rectangle; a radial one is a pie slice around `centre`, starting at `startDegrees`
// (counter-clockwise from +x) and sweeping `sweepDegrees` (negative: clockwise).
struct FillGeometry {
    bool radial = false;
    Rect area{0, 0, 1, 1};
    Vector2 centre{0.5f, 0.5f};
    float startDegrees = 0.0f;
    float sweepDegrees = 0.0f;
};

// A UI image: a sprite named by its asset key, tinted by the colour, drawn whole (simple), with fixed
// borders (sliced), tiled, or filled to a fraction. Fill origins are the engine's: Horizontal Left 0 /
// Right 1; Vertical Bottom 0 / Top 1; Radial90 the corner BottomLeft 0, TopLeft 1, TopRight 2, BottomRight
// 3; Radial180 and Radial360 the side Bottom 0, Left 1 (Radial360: Right 1), Top 2, Right 3 (Radial360:
// Left 3). Owned by its scene object; main thread only.
class Image : public Cloneable<Image, Graphic> {
public:
    Image() = default;

    const std::string& sprite() const noexcept { return _sprite; }
    void SetSprite(std::string_view key) { _sprite.assign(key); }
    ImageType type() const noexcept { return _type; }
    void SetType(ImageType type) noexcept { _type = type; }
    FillMethod fillMethod() const noexcept { return _fillMethod; }
    void SetFillMethod(FillMethod method) noexcept { _fillMethod = method; }
    int fillOrigin() const noexcept { return _fillOrigin; }
    void SetFillOrigin(int origin) noexcept { _fillOrigin = origin; }
    float fillAmount() const noexcept { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float value) noexcept;
    bool fillClockwise() const noexcept { return _fillClockwise; }
    void SetFillClockwise(bool value) noexcept { _fillClockwise = value; }
    bool fillCenter() const noexcept { return _fillCenter; }
    void SetFillCenter(bool value) noexcept { _fillCenter = value; }
    bool preserveAspect() const noexcept { return _preserveAspect; }
    void SetPreserveAspect(bool value) noexcept { _preserveAspect = value; }
    // Scales a sliced or tiled sprite's borders; kept at least 0.01.
    float pixelsPerUnitMultiplier() const noexcept { return _pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float value) noexcept;

    // The sprite's size in pixels and its pixels per unit, for what sizes itself from the picture (slice
    // borders); (0, 0) while the sprite's size is not known.
    Vector2 spritePixelSize() const noexcept { return _spritePixelSize; }
    float spritePixelsPerUnit() const noexcept { return _spritePixelsPerUnit; }
    // Negative sizes count as 0; pixels per unit are kept above 0 (100 otherwise).
    void SetSpritePixelSize(Vector2 pixels, float pixelsPerUnit = 100.0f) noexcept;

    // What a filled image draws at its current fill amount (the whole rectangle for other types).
    FillGeometry Fill() const;

private:
    std::string _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
    bool _fillCenter = true;
    bool _preserveAspect = false;
    float _pixelsPerUnitMultiplier = 1.0f;
    Vector2 _spritePixelSize;
    float _spritePixelsPerUnit = 100.0f;
};

} // namespace Platform::UI
