#pragma once

#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"
#include "Platform/UI/LayoutUtility.h"

namespace Platform::UI {

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

// Sizes its own rectangle, with the current anchors, to the min or preferred size that the object's layout
// components report (a layout group's children, a text's content). Owned by its scene object; main
// thread only.
class ContentSizeFitter : public Cloneable<ContentSizeFitter>, public ILayoutSelfController {
public:
    ContentSizeFitter() = default;

    FitMode horizontalFit() const noexcept { return _horizontalFit; }
    void SetHorizontalFit(FitMode mode) noexcept { _horizontalFit = mode; }
    FitMode verticalFit() const noexcept { return _verticalFit; }
    void SetVerticalFit(FitMode mode) noexcept { _verticalFit = mode; }

    void SetLayoutHorizontal() override { Fit(Axis::Horizontal, _horizontalFit); }
    void SetLayoutVertical() override { Fit(Axis::Vertical, _verticalFit); }

private:
    void Fit(Axis axis, FitMode mode);

    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
};

} // namespace Platform::UI
