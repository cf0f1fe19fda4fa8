#pragma once

#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"
#include "Platform/UI/LayoutUtility.h"

namespace Platform::UI {

// Sizes set by hand for the layout pass, over what the object's other components report (priority 1).
// -1 leaves a size to them. With ignoreLayout the parent's layout group leaves the object alone.
// Owned by its scene object; main thread only.
class LayoutElement : public Cloneable<LayoutElement>, public ILayoutElement, public ILayoutIgnorer {
public:
    LayoutElement() = default;

    bool ignoreLayout() const override { return _ignoreLayout; }
    void SetIgnoreLayout(bool value) noexcept { _ignoreLayout = value; }
    float minWidth() const override { return _minWidth; }
    void SetMinWidth(float value) noexcept { _minWidth = value; }
    float minHeight() const override { return _minHeight; }
    void SetMinHeight(float value) noexcept { _minHeight = value; }
    float preferredWidth() const override { return _preferredWidth; }
    void SetPreferredWidth(float value) noexcept { _preferredWidth = value; }
    float preferredHeight() const override { return _preferredHeight; }
    void SetPreferredHeight(float value) noexcept { _preferredHeight = value; }
    float flexibleWidth() const override { return _flexibleWidth; }
    void SetFlexibleWidth(float value) noexcept { _flexibleWidth = value; }
    float flexibleHeight() const override { return _flexibleHeight; }
    void SetFlexibleHeight(float value) noexcept { _flexibleHeight = value; }
    int layoutPriority() const override { return _layoutPriority; }
    void SetLayoutPriority(int value) noexcept { _layoutPriority = value; }

private:
    bool _ignoreLayout = false;
    float _minWidth = -1;
    float _minHeight = -1;
    float _preferredWidth = -1;
    float _preferredHeight = -1;
    float _flexibleWidth = -1;
    float _flexibleHeight = -1;
    int _layoutPriority = 1;
};

} // namespace Platform::UI
