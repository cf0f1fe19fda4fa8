/*
 * Shows and hides a marker's reached look, with an optional scale tween. Whether the look is
 * active in the hierarchy is the only record of the state, so there is no separate flag to keep in
 * step. Both directions do nothing when the look is missing, destroyed or already in the wanted
 * state.
 */
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBarMarker.h"

#include "Core/TalvirUtils/SceneObjectUtils.h"
#include "Platform/Runtime/Vector3.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/RectTransform.h"

namespace ZiBPlatform::UI::Utils {

using VIDazedize::Utils::SceneObjectUtils;

void ProgressBarMarker::Awake() {
    if (_activeVisual) {
        SceneObjectUtils::SetActive(*_activeVisual, false);
    }
}

void ProgressBarMarker::OnDisable() {
    Platform::Tweens::Kill(this, false);
}

void ProgressBarMarker::AfterClone(const Platform::CloneMap& map) {
    Cloneable::AfterClone(map);
    // Points the clone at its own look instead of the source marker's.
    map.Remap(_activeVisual);
}

bool ProgressBarMarker::IsActivated() const {
    // Reads the whole hierarchy, so a lit marker under an inactive parent counts as not activated.
    return _activeVisual && !_activeVisual->IsDestroyed() && _activeVisual->gameObject().activeInHierarchy();
}

void ProgressBarMarker::ActivateMarker(bool andAnimate) {
    if (!_activeVisual || _activeVisual->IsDestroyed() || _activeVisual->gameObject().activeInHierarchy()) {
        return;
    }
    SceneObjectUtils::SetActive(*_activeVisual, true);
    if (andAnimate) {
        auto& visual = _activeVisual->transform();
        // The tween starts from the current scale, so it must be zero first for the look to grow
        // from nothing.
        visual.SetLocalScale(Platform::Vector3::zero());
        Platform::Tweens::LocalScale(visual, Platform::Vector3::one(), PopSeconds)
            ->SetEase(Platform::Ease::OutBack)
            ->SetTarget(this);
    }
}

Platform::Task<> ProgressBarMarker::DeactivateMarker(bool andAnimate) {
    return Deactivate(std::static_pointer_cast<ProgressBarMarker>(SharedFromThis()), andAnimate);
}

Platform::Task<> ProgressBarMarker::Deactivate(std::shared_ptr<ProgressBarMarker> self, bool andAnimate) {
    // The local copy keeps hold of the same look across the wait, even if the marker is given
    // another one meanwhile.
    auto visual = self ? self->_activeVisual : nullptr;
    if (!visual || visual->IsDestroyed() || !visual->gameObject().activeInHierarchy()) {
        co_return;
    }
    if (andAnimate) {
        // The tween holds the visual's life: it ends, killed, if the visual goes, and the wait is cancelled.
        auto tween = Platform::Tweens::LocalScale(visual->transform(), Platform::Vector3::zero(), PopSeconds);
        tween->SetEase(Platform::Ease::InBack)->SetTarget(self.get());
        auto done = tween->ToTask();
        // Hiding has to wait for the tween, or the shrinking would never be seen.
        co_await done;
    }
    SceneObjectUtils::SetActive(*visual, false);
}

} // namespace ZiBPlatform::UI::Utils
