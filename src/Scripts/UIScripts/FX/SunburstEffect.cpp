#include "Scripts/UIScripts/FX/SunburstEffect.h"

#include "Platform/Render/Material.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Graphic.h"

namespace ZiBPlatform::UI::FX {

void SunburstEffect::OnEnable() {
    if (!_material) {
        _material = Platform::Material::Create(Platform::UI::Graphic::SunburstShader);
        _material->SetFloat("_speed", 0.0f);
        _material->SetInt("_rayAmount", _rayAmount);
        _material->SetFloat("_falloff", _falloff);
        _material->SetFloat("_intensity", _intensity);
    }
    _graphic = GetComponent<Platform::UI::Graphic>();
    // The drawing reads the material every frame, so putting it on is all a change needs.
    if (_graphic) {
        _graphic->SetMaterial(_material);
    }
}

void SunburstEffect::Start() {
    // This build always runs as the game (there is no editor preview to keep still).
    if (_material) {
        _material->SetFloat("_speed", _speed);
    }
}

} // namespace ZiBPlatform::UI::FX
