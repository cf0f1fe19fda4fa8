/*
 * Sizes a sprite against the main camera's orthographic view and then positions it. The work is
 * done once per enabling, so later camera changes are not followed until the next one.
 */
#include "Scripts/UIScripts/UiUtils/SpriteScaler.h"

#include "Platform/Render/Camera.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

#include <algorithm>

namespace ZiBPlatform::UI::Utils {

Platform::Vector2 SpriteScaler::ScaleFor(ScaleMode mode, Platform::Vector2 spriteSize,
                                         Platform::Vector2 viewSize) {
    // Both sprite sides must be non-zero; OnEnable checks this first. A 4 x 2 sprite in a 5 x 10
    // view gives 1.25 and 5: Fill uses 5, Fit 1.25, StretchFill both.
    const float sx = viewSize.x / spriteSize.x;
    const float sy = viewSize.y / spriteSize.y;
    switch (mode) {
    case ScaleMode::Fill:
        return {std::max(sx, sy), std::max(sx, sy)};
    case ScaleMode::Fit:
        return {std::min(sx, sy), std::min(sx, sy)};
    case ScaleMode::StretchFill:
        return {sx, sy};
    }
    return {1.0f, 1.0f};
}

void SpriteScaler::OnEnable() {
    _spriteRenderer = GetComponent<Platform::SpriteRenderer>();
    _mainCamera = Platform::Camera::main();
    if (!_spriteRenderer || _spriteRenderer->sprite().empty() || !_mainCamera) {
        return;
    }
    // A simple sprite's own size stands in its renderer's size (see SpriteRenderer).
    const Platform::Vector2 sprite = _spriteRenderer->size();
    if (sprite.x <= 0.0f || sprite.y <= 0.0f) {
        return;
    }
    // The orthographic size is half the view's height: size 5 with aspect 0.5 gives a 5 x 10 view.
    const float height = _mainCamera->orthographicSize() * 2.0f;
    const Platform::Vector2 view{_mainCamera->aspect() * height, height};
    const Platform::Vector2 scale = ScaleFor(_scaleMode, sprite, view);
    Platform::Transform& t = transform();
    t.SetLocalScale({scale.x, scale.y, 0.0f});
    const float z = t.position().z;
    if (_scaleMode == ScaleMode::Fill || _scaleMode == ScaleMode::Fit) {
        const Platform::Vector3 p = _mainCamera->ViewportToWorldPoint({_pivot.x, _pivot.y, 0.0f});
        // Shifts the sprite's centre away from the pivot point: pivot x 0.5 adds nothing, 0 adds
        // half the scaled width. Depth is kept.
        t.SetPosition(
            {p.x + scale.x * sprite.x * (0.5f - _pivot.x), p.y + scale.y * sprite.y * (0.5f - _pivot.y), z});
    } else {
        // StretchFill ignores _pivot and centres on the world origin.
        t.SetPosition({0.0f, 0.0f, z});
    }
}

} // namespace ZiBPlatform::UI::Utils
