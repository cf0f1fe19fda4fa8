#pragma once

#include "Platform/Scene/Component.h"

#include <memory>

namespace Platform {
class Material;
}
namespace Platform::UI {
class Graphic;
}

namespace ZiBPlatform::UI::FX {

// Draws the graphic on its object as turning rays (the ray material, Graphic::SunburstShader): the material
// is made once, when first enabled, with the rays still; from Start they turn at _speed.
// Owned by its scene object; main thread only.
class SunburstEffect : public Platform::Component {
public:
    SunburstEffect() = default;

    // --- set on the template
    float _speed = 0.0f; // radians a second
    int _rayAmount = 10;
    float _falloff = 1.0f;
    float _intensity = 1.0f;

    const std::shared_ptr<Platform::Material>& material() const noexcept { return _material; }

protected:
    void OnEnable() override;
    void Start() override;

private:
    std::shared_ptr<Platform::Material> _material;
    std::shared_ptr<Platform::UI::Graphic> _graphic;
};

} // namespace ZiBPlatform::UI::FX
