/*
 * Plays one floating text: puts it over a world point, moves it towards its anchor while it fades
 * in, then fades it out and deactivates its object. A replay first kills whatever still runs on
 * the text's transform, and disabling does the same, so a new tween added here needs that
 * transform as its target too.
 */
#include "Scripts/UIScripts/Screens/Gameplay/ComboTextUI.h"

#include "Platform/Render/Camera.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UIScripts/UiUtils/TweenUtils.h"

#include <algorithm>

namespace ZiBPlatform::UI::Screens {

void ComboTextUI::Awake() {
    Component::Awake();
    _rect = GetComponent<Platform::UI::RectTransform>();
    _canvasGroup = GetComponent<Platform::UI::CanvasGroup>();
    if (!_canvasGroup) {
        _canvasGroup = gameObject().AddComponent<Platform::UI::CanvasGroup>();
    }
    // The argument lets the search find a canvas whose object is inactive at this moment.
    _canvas = GetComponentInParent<Platform::UI::Canvas>(true);
}

void ComboTextUI::OnDisable() {
    Platform::Tweens::Kill(&transform());
    Component::OnDisable();
}

void ComboTextUI::Play(float worldX, float worldY) {
    // Activation comes before the check, so that an Awake still due can fill the fields tested
    // next.
    gameObject().SetActive(true);
    if (!_rect || !_canvasGroup) {
        return;
    }
    Platform::Vector2 p = _rect->anchoredPosition();
    auto camera = Platform::Camera::main();
    auto canvas = _canvas.lock();
    auto* parent = transform().parent();
    // Without a camera, canvas or parent the text starts from where it already stands.
    if (camera && canvas && parent) {
        const auto screen = camera->WorldToScreenPoint({worldX, worldY, 0.0f});
        const auto local = parent->InverseTransformPoint(canvas->ScreenToWorld({screen.x, screen.y}));
        p = {local.x, local.y};
        _rect->SetAnchoredPosition(p);
    }
    const float factor = std::clamp(_maxMoveFactor, 0.0f, 1.0f);
    // The target is relative to the anchored position zero: from (300, 200) a factor of 0.7 leads
    // to (90, 60).
    const Platform::Vector2 target = p + (Platform::Vector2::zero() - p) * factor;

    Platform::Tweens::Kill(&transform());
    _canvasGroup->SetAlpha(0.0f);
    auto group = _canvasGroup;
    auto rect = _rect;
    ZiBPlatform::UI::Utils::TweenUtils::FadeGroup(group, 1.0f, _fadeDuration, &transform());
    Platform::Tweens::To<Platform::Vector2>(
        *this, [rect] { return rect->anchoredPosition(); },
        [rect](Platform::Vector2 v) { rect->SetAnchoredPosition(v); }, target, _moveDuration)
        ->SetEase(Platform::Ease::OutQuad)
        ->SetTarget(&transform());
    std::weak_ptr<Platform::SceneObject> object = gameObjectPtr();
    // With the default times the fade-out starts after 1.0 - 0.3 + 0.5 = 1.2 s and ends at 1.5 s.
    ZiBPlatform::UI::Utils::TweenUtils::FadeGroup(group, 0.0f, _fadeDuration, &transform())
        ->SetDelay(_moveDuration - _fadeDuration + _waitTime)
        ->OnComplete([object] {
            if (auto alive = object.lock(); alive && !alive->IsDestroyed()) {
                alive->SetActive(false);
            }
        });
}

} // namespace ZiBPlatform::UI::Screens
