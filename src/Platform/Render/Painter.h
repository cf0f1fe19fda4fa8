#pragma once

#include "Platform/Runtime/Color.h"
#include "Platform/Runtime/Rect.h"
#include "Platform/Runtime/Vector2.h"

#include <string_view>

namespace Platform {

enum class TextAlignment { Left, Center, Right };

// How a painter draws a short text: size in the painter's units, colour, weight, and where the anchor
// point lies on the text's line (its horizontal alignment; vertically the text is centred on it).
struct TextStyle {
    float size = 0.5f;
    Color color = Color::white();
    bool bold = false;
    TextAlignment alignment = TextAlignment::Center;
};

// A vector canvas handed to the art of an element for the span of one call. Its units are the element's
// local units, x to the right and y up; Save/Restore bracket changes of the transform and the clip. A path
// is built with the path calls and used up by Fill, Stroke or Clip. Owned by the drawing backend, which
// keeps it valid during the call only; main thread only.
class Painter {
public:
    virtual ~Painter() = default;

    virtual void Save() = 0;
    virtual void Restore() = 0;
    virtual void Translate(Vector2 offset) = 0;
    // Counter-clockwise, in degrees.
    virtual void Rotate(float degrees) = 0;
    virtual void Scale(Vector2 factors) = 0;

    virtual void NewPath() = 0;
    virtual void MoveTo(Vector2 point) = 0;
    virtual void LineTo(Vector2 point) = 0;
    virtual void ClosePath() = 0;
    virtual void AddRectangle(Rect area) = 0;
    // Corners rounded by at most half the shorter side.
    virtual void AddRoundedRectangle(Rect area, float radius) = 0;
    virtual void AddCircle(Vector2 centre, float radius) = 0;
    // Counter-clockwise from `fromDegrees` to `toDegrees` (clockwise when `toDegrees` is the smaller).
    virtual void AddArc(Vector2 centre, float radius, float fromDegrees, float toDegrees) = 0;

    // Even-odd filling lets an inner shape of the path cut a hole in an outer one.
    virtual void Fill(Color color, bool evenOdd = false) = 0;
    // A gradient along the line from `from` to `to`, flat beyond its ends.
    virtual void FillLinear(Vector2 from, Color fromColor, Vector2 to, Color toColor,
                            bool evenOdd = false) = 0;
    // A gradient from the centre outwards, flat beyond the radius.
    virtual void FillRadial(Vector2 centre, float radius, Color innerColor, Color outerColor,
                            bool evenOdd = false) = 0;
    virtual void Stroke(Color color, float width) = 0;
    // Narrows the clip to the path (until the matching Restore).
    virtual void Clip(bool evenOdd = false) = 0;

    virtual void DrawText(std::string_view text, Vector2 anchor, const TextStyle& style) = 0;
};

} // namespace Platform
