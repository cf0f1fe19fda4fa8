/*
 * Resizes an object's own rectangle on one axis to its reported min or preferred size; an
 * unconstrained axis or an object without a RectTransform is left alone.
 */
#include "Platform/UI/ContentSizeFitter.h"

#include "Platform/Scene/SceneObject.h"

namespace Platform::UI {

void ContentSizeFitter::Fit(Axis axis, FitMode mode) {
    if (mode == FitMode::Unconstrained) {
        return;
    }
    auto rect = RectTransform::Of(gameObject());
    if (!rect) {
        return;
    }
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                          : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

} // namespace Platform::UI
