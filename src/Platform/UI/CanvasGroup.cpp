/*
 * Combines the enabled groups from an object up through its ancestors into one alpha or one yes/no
 * answer. WalkGroups does the climbing, and each query passes it a visitor that folds the group
 * values into a local variable. With no enabled group on the way, the answers stay at their start
 * values, 1 and true.
 */
#include "Platform/UI/CanvasGroup.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/ComponentWalk.h"

#include <algorithm>

namespace Platform::UI {

namespace {

// Calls visit(group) for each enabled group from the object up, until a group ignores its parents or
// visit answers false.
template <class Visit>
void WalkGroups(const SceneObject& object, Visit&& visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        bool ended = false;
        // In place: selectables ask this in every layout pass.
        Detail::ForEachComponent<CanvasGroup>(t->gameObject(), [&](CanvasGroup& group) {
            if (!group.enabled() || group.IsDestroyed()) {
                return true;
            }
            if (!visit(group)) {
                ended = true;
                return false;
            }
            // Not an immediate end: the other groups on this same object still count, and only the
            // climb to the parent is dropped.
            stop = stop || group.ignoreParentGroups();
            return true;
        });
        if (ended || stop) {
            return;
        }
    }
}

} // namespace

void CanvasGroup::SetAlpha(float value) noexcept {
    _alpha = std::clamp(value, 0.0f, 1.0f);
}

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    WalkGroups(object, [&](const CanvasGroup& group) {
        alpha *= group.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& group) {
        // Plain assignment is enough, as the first false ends the walk and stays the answer.
        allowed = group.interactable();
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& group) {
        allowed = group.blocksRaycasts();
        return allowed;
    });
    return allowed;
}

} // namespace Platform::UI
