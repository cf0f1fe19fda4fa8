#pragma once

#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"
#include "Platform/Tasks/Task.h"

#include <memory>

namespace Platform::UI {
class RectTransform;
} // namespace Platform::UI

namespace ZiBPlatform::UI::Utils {

// One step marker of a curved progress bar, with a "reached" look that is hidden when the marker is made
// and shown once the bar gets there, popping in on request.
//
// Owned by its scene object, which holds the reached look; main thread only. The pop tweens target this
// marker and are killed where they are (not completed) when it is disabled.
class ProgressBarMarker : public Platform::Cloneable<ProgressBarMarker> {
public:
    static constexpr float PopSeconds = 0.35f;

    ProgressBarMarker() = default;

    // Shows the reached look unless it already shows; with andAnimate it scales up from 0 to 1 (out-back).
    void ActivateMarker(bool andAnimate);
    // Hides the reached look; with andAnimate it first scales down to 0 (in-back), and the task ends once
    // it is hidden. Cancelled when the marker is disabled or destroyed before the scale-down ends (the look
    // then stays shown at the scale it reached).
    Platform::Task<> DeactivateMarker(bool andAnimate);

    bool IsActivated() const;

    // --- set on the template
    const std::shared_ptr<Platform::UI::RectTransform>& ActiveVisual() const noexcept {
        return _activeVisual;
    }
    void SetActiveVisual(std::shared_ptr<Platform::UI::RectTransform> visual) {
        _activeVisual = std::move(visual);
    }

protected:
    void Awake() override;
    void OnDisable() override;
    void AfterClone(const Platform::CloneMap& map) override;

private:
    static Platform::Task<> Deactivate(std::shared_ptr<ProgressBarMarker> self, bool andAnimate);

    std::shared_ptr<Platform::UI::RectTransform> _activeVisual;
};

} // namespace ZiBPlatform::UI::Utils
