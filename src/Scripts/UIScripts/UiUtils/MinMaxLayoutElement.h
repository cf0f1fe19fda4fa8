#pragma once

#include "Platform/Runtime/Vector2.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/LayoutUtility.h"

#include <limits>
#include <memory>

namespace ZiBPlatform::UI::Utils {

// A layout element that keeps its own rectangle between a minimum and a maximum size and tells its parent
// layout what size it wants: the maximum and no flexibility when it reports its actual size, else what its
// content prefers within the limits. Writes of an unchanged value, pivots already right and sizes already in
// the limits cause no layout rebuild and no rectangle change, so repeated writes and passes stay cheap.
//
// Owned by its scene object; main thread only. It drives the width and height of its own rectangle.
class MinMaxLayoutElement : public Platform::Cloneable<MinMaxLayoutElement>,
                            public Platform::UI::ILayoutElement,
                            public Platform::UI::ILayoutSelfController,
                            public Platform::UI::ILayoutIgnorer {
public:
    MinMaxLayoutElement() = default;

    Platform::Vector2 MinSize() const noexcept { return m_minSize; }
    void SetMinSize(Platform::Vector2 value);
    Platform::Vector2 MaxSize() const noexcept { return m_maxSize; }
    void SetMaxSize(Platform::Vector2 value);
    Platform::UI::RectOffset Padding() const noexcept { return m_padding; }
    // Always stores and marks the layout (an absent value is zero offsets).
    void SetPadding(Platform::UI::RectOffset value);
    Platform::UI::TextAnchor Alignment() const noexcept { return m_alignment; }
    void SetAlignment(Platform::UI::TextAnchor value);
    bool ReportActualSizeToParent() const noexcept { return m_reportActualSizeToParent; }
    void SetReportActualSizeToParent(bool value);
    bool IgnoreLayoutWhenSizeZero() const noexcept { return m_ignoreLayoutWhenSizeZero; }
    void SetIgnoreLayoutWhenSizeZero(bool value);
    float FlexibleWidthWhenFree() const noexcept { return m_flexibleWidthWhenFree; }
    void SetFlexibleWidthWhenFree(float value);
    float FlexibleHeightWhenFree() const noexcept { return m_flexibleHeightWhenFree; }
    void SetFlexibleHeightWhenFree(float value);

    // The pivot of an alignment: columns left, centre, right give x 0, 0.5, 1; rows upper, middle, lower give
    // y 1, 0.5, 0. Another value keeps the current pivot.
    static Platform::Vector2 PivotFor(Platform::UI::TextAnchor alignment, Platform::Vector2 current);

    // --- the layout pass
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    float minWidth() const override { return m_minSize.x; }
    float preferredWidth() const override { return _preferredWidth; }
    float flexibleWidth() const override {
        return m_reportActualSizeToParent ? 0.0f : m_flexibleWidthWhenFree;
    }
    float minHeight() const override { return m_minSize.y; }
    float preferredHeight() const override { return _preferredHeight; }
    float flexibleHeight() const override {
        return m_reportActualSizeToParent ? 0.0f : m_flexibleHeightWhenFree;
    }
    int layoutPriority() const override { return 1; }
    bool ignoreLayout() const override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    // Which sizes of the rectangle this element set in the last pass.
    bool DrivesWidth() const noexcept { return _tracker.width; }
    bool DrivesHeight() const noexcept { return _tracker.height; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct DrivenProperties {
        bool width = false;
        bool height = false;
    };

    std::shared_ptr<Platform::UI::RectTransform> Rect();
    // What the object's other layout components prefer along the axis.
    float ContentPreferred(Platform::UI::Axis axis) const;
    void ApplyAlignment();
    void SetDirty();
    void FitAxis(Platform::UI::Axis axis);

    Platform::Vector2 m_minSize{0.0f, 0.0f};
    Platform::Vector2 m_maxSize{std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::infinity()};
    Platform::UI::RectOffset m_padding;
    Platform::UI::TextAnchor m_alignment = Platform::UI::TextAnchor::UpperLeft;
    bool m_reportActualSizeToParent = true;
    bool m_ignoreLayoutWhenSizeZero = false;
    float m_flexibleWidthWhenFree = 1.0f;
    float m_flexibleHeightWhenFree = 1.0f;
    Platform::FreshOnCopy<std::weak_ptr<Platform::UI::RectTransform>> _rectTransform;
    DrivenProperties _tracker;
    float _preferredWidth = 0.0f;
    float _preferredHeight = 0.0f;
};

} // namespace ZiBPlatform::UI::Utils
