#pragma once

#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"

namespace Platform::UI {

// Alpha, interactivity and raycast blocking for an object and everything below it. Groups combine down the
// hierarchy: alphas multiply, interactable and blocksRaycasts hold only when every group allows them; a group
// that ignores parent groups stops the walk at itself. A disabled group counts for nothing.
// Owned by its scene object; main thread only.
class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    CanvasGroup() = default;

    float alpha() const noexcept { return _alpha; }
    // Clamped to 0..1.
    void SetAlpha(float value) noexcept;
    bool interactable() const noexcept { return _interactable; }
    void SetInteractable(bool value) noexcept { _interactable = value; }
    // False lets taps pass through this subtree to what lies beneath it.
    bool blocksRaycasts() const noexcept { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) noexcept { _blocksRaycasts = value; }
    bool ignoreParentGroups() const noexcept { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) noexcept { _ignoreParentGroups = value; }

    // The combined values of the groups on this object and its ancestors.
    static float EffectiveAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace Platform::UI
