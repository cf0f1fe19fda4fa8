#pragma once

#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Runtime/Vector3.h"
#include "Platform/Scene/Component.h"

#include <memory>

namespace Platform {
class Transform;
namespace UI {
class Canvas;
class RectTransform;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::Gameplay {

// Fits the board into the screen area the gameplay screen reserves for it: placed over the target
// rectangle and scaled so the background sprite fits inside it, keeping its aspect ratio. Main thread
// only; it observes the canvas and rectangle, which the screen owns.
class GameboardScaler : public Platform::Component {
public:
    GameboardScaler() = default;

    // Set on the component by its template.
    std::shared_ptr<Platform::SpriteRenderer> BackgroundSpriteRenderer;

    // Called by the screens once their layout is known.
    void Initialize(const std::shared_ptr<Platform::UI::Canvas>& canvas,
                    const std::shared_ptr<Platform::UI::RectTransform>& targetRect);
    void AdjustTransform();

protected:
    void OnEnable() override;

private:
    std::weak_ptr<Platform::UI::Canvas> _canvas;
    std::weak_ptr<Platform::UI::RectTransform> _targetRect;
    Platform::Transform* _cachedTransform = nullptr;
    float _canvasScaleX = 1.0f;
    float _canvasScaleY = 1.0f;
    Platform::Vector3 _backgroundSpriteRendererScale = Platform::Vector3::one();
};

} // namespace ZiBPlatform::Gameplay
