#pragma once

#include "Platform/Runtime/Vector2.h"
#include "Platform/Runtime/Vector3.h"
#include "Platform/Scene/Component.h"

#include <memory>

namespace Platform {
class Camera;
class SpriteRenderer;
} // namespace Platform

namespace ZiBPlatform::UI::Utils {

// Scales a world sprite so that it fills or fits the main camera's view, each time it is enabled, with its
// point at _pivot (viewport units) on the view's point at _pivot. Owned by the sprite's object; main thread
// only.
class SpriteScaler : public Platform::Component {
public:
    enum class ScaleMode { Fill = 0, Fit = 1, StretchFill = 2 };

    SpriteScaler() = default;

    // The scale for a sprite of this size in a view of this size.
    static Platform::Vector2 ScaleFor(ScaleMode mode, Platform::Vector2 spriteSize,
                                      Platform::Vector2 viewSize);

    Platform::Vector2 _pivot{0.5f, 0.5f};
    ScaleMode _scaleMode = ScaleMode::Fill;

protected:
    void OnEnable() override;

private:
    std::shared_ptr<Platform::SpriteRenderer> _spriteRenderer;
    std::shared_ptr<Platform::Camera> _mainCamera;
};

} // namespace ZiBPlatform::UI::Utils
