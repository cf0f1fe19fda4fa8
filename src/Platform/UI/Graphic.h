#pragma once

#include "Platform/Render/Material.h"
#include "Platform/Runtime/Color.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Scene/Component.h"

#include <memory>

namespace Platform::UI {

class Canvas;
class RectTransform;

// Base of the UI components that draw (Image, Text): a colour, whether taps can land on it, and the tint a
// Selectable applies over the colour. Data only; a drawing backend reads it.
// Owned by its scene object; main thread only.
class Graphic : public Component {
public:
    // The ray material's shader: "_speed" (radians a second the rays turn), "_rayAmount" (rays around the
    // centre), "_falloff" (how fast they fade outwards, 1 linearly) and "_intensity" (their opacity).
    static constexpr const char* SunburstShader = "Custom/SunburstShader";

    Color color() const noexcept { return _color; }
    void SetColor(Color color) noexcept { _color = color; }
    // Whether the hit test can land on this graphic.
    bool raycastTarget() const noexcept { return _raycastTarget; }
    void SetRaycastTarget(bool value) noexcept { _raycastTarget = value; }
    // The colour a Selectable's transition lays over this one (white when none does).
    Color tint() const noexcept { return _tint; }
    void SetTint(Color tint) noexcept { _tint = tint; }

    // The material the graphic is drawn with; null for the plain look. The drawing reads its values every
    // frame, so a changed value shows in the next frame. The material named SunburstShader draws rays
    // (see the scene drawer).
    const std::shared_ptr<Material>& material() const noexcept { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) noexcept { _material = std::move(material); }

    // What is drawn: colour × tint, with the alpha of the canvas groups above.
    Color drawColor() const;

    std::shared_ptr<RectTransform> rectTransform() const;
    // The nearest enabled canvas on this object or above it; null outside a canvas.
    Canvas* canvas() const;

    // Whether a screen point lands on this graphic's rectangle (ignoring raycastTarget and groups).
    bool ContainsScreenPoint(Vector2 screen) const;

protected:
    Graphic() = default;

private:
    Color _color = Color::white();
    Color _tint = Color::white();
    bool _raycastTarget = true;
    std::shared_ptr<Material> _material;
};

} // namespace Platform::UI
