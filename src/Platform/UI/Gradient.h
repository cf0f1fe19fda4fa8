#pragma once

#include "Platform/Runtime/Color.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"

namespace Platform::UI {

// A two-colour gradient over the graphic on the same object: the drawing multiplies the graphic's colour by
// color1 at one edge of its rectangle and by color2 at the opposite one, blending linearly between them
// along the direction `rotation` (degrees counter-clockwise from +x: at 0 color1 is on the left, at 90 at
// the bottom, at 180 on the right). Images take it; a disabled gradient does nothing.
// Owned by its scene object; main thread only.
class Gradient : public Cloneable<Gradient> {
public:
    Gradient() = default;

    Color color1() const noexcept { return _color1; }
    void SetColor1(Color color) noexcept { _color1 = color; }
    Color color2() const noexcept { return _color2; }
    void SetColor2(Color color) noexcept { _color2 = color; }
    float rotation() const noexcept { return _rotation; }
    void SetRotation(float degrees) noexcept { _rotation = degrees; }

private:
    Color _color1 = Color::white();
    Color _color2 = Color::black();
    float _rotation = 0.0f;
};

} // namespace Platform::UI
