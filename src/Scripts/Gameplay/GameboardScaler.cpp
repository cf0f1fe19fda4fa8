/*
 * Places the board over a rectangle of the canvas and scales it evenly to fit. Initialize stores
 * both and fits at once, while OnEnable schedules a later fit, so either may come first.
 * AdjustTransform leaves the transform untouched while the component is inactive or something it
 * needs is gone.
 */
#include "Scripts/Gameplay/GameboardScaler.h"

#include "Core/TalvirUtils/SceneObjectUtils.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"

#include <algorithm>

namespace ZiBPlatform::Gameplay {

void GameboardScaler::Initialize(const std::shared_ptr<Platform::UI::Canvas>& canvas,
                                 const std::shared_ptr<Platform::UI::RectTransform>& targetRect) {
    _canvas = canvas;
    _targetRect = targetRect;
    AdjustTransform();
}

void GameboardScaler::OnEnable() {
    _cachedTransform = &transform();
    // The screen's layout settles during the frame it is enabled in.
    VIDazedize::Utils::SceneObjectUtils::CallXFramesLater(this, [this] { AdjustTransform(); });
}

void GameboardScaler::AdjustTransform() {
    auto canvas = _canvas.lock();
    auto target = _targetRect.lock();
    if (!isActiveAndEnabled() || !canvas || !target || !BackgroundSpriteRenderer ||
        BackgroundSpriteRenderer->IsDestroyed()) {
        return;
    }
    if (!_cachedTransform) {
        _cachedTransform = &transform();
    }
    auto& canvasTransform = canvas->transform();
    auto p = canvasTransform.InverseTransformPoint(target->transform().position());
    _canvasScaleX = canvasTransform.localScale().x;
    _canvasScaleY = canvasTransform.localScale().y;
    // The inverse transform divided by the canvas scale, so it is multiplied back in: 300 canvas
    // units at a scale of 0.01 become 3.
    _cachedTransform->SetLocalPosition({p.x * _canvasScaleX, p.y * _canvasScaleY, p.z});

    auto rect = target->rect();
    // The sprite's own bounds: its drawn size, half of it each way.
    auto size = BackgroundSpriteRenderer->size();
    float ex = size.x / 2.0f;
    float ey = size.y / 2.0f;
    _backgroundSpriteRendererScale = BackgroundSpriteRenderer->transform().localScale();
    float sx = _backgroundSpriteRendererScale.x > 0 ? _backgroundSpriteRendererScale.x : 1.0f;
    float sy = _backgroundSpriteRendererScale.y > 0 ? _backgroundSpriteRendererScale.y : 1.0f;
    // Without a size the divisions below have no meaning; the new position stays and the scale is
    // left as it was.
    if (ex <= 0.0f || ey <= 0.0f) {
        return;
    }
    float scaleX = rect.width * _canvasScaleX / (2.0f * ex * sx);
    float scaleY = rect.height * _canvasScaleY / (2.0f * ey * sy);
    // The smaller ratio keeps both sides inside. A 1000 by 1200 rectangle at canvas scale 0.01 and
    // a 4 by 6 sprite at scale 1 give 2.5 and 2, so s is 2.
    float s = std::min(scaleX, scaleY);
    _cachedTransform->SetLocalScale({s, s, 1.0f});
}

} // namespace ZiBPlatform::Gameplay
