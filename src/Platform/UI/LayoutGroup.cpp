/*
 * Arranges child rectangles in a row or a column. CalculateLayoutInputHorizontal collects the
 * children, and the calculate steps add up their min, preferred and flexible sizes into totals per
 * axis. The set steps then compare those totals with the group's actual size and place each child.
 * Each axis therefore needs its calculate step before its set step, and the horizontal calculation
 * must come first, since the later steps reuse its child list. Axis 0 is horizontal and axis 1
 * vertical, and positions are measured from the left and top edges.
 */
#include "Platform/UI/LayoutGroup.h"

#include "Platform/Runtime/Mathf.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

#include <algorithm>
#include <stdexcept>

namespace Platform::UI {

RectTransform& LayoutGroup::rectTransform() const {
    auto rect = RectTransform::Of(gameObject());
    // The reference returned below owns nothing, so callers depend on the object keeping its
    // RectTransform.
    if (!rect) {
        throw std::logic_error("a layout group needs a RectTransform on its object");
    }
    return *rect;
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    _rectChildren.clear();
    Transform& self = transform();
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        SceneObject& child = self.GetChild(i)->gameObject();
        // A skipped child takes neither space nor a spacing gap.
        if (!child.activeInHierarchy() || child.IsDestroyed()) {
            continue;
        }
        auto rect = RectTransform::Of(child);
        if (rect && !LayoutUtility::IgnoresLayout(child)) {
            _rectChildren.push_back(std::move(rect));
        }
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}

// The alignment value counts three columns to a row, from the top left: 5 is column 2 and row 1,
// which gives 1.0 horizontally and 0.5 vertically.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int anchor = static_cast<int>(_childAlignment);
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

// Shares the free space out by alignment. With width 100, padding 10 on both sides and 40
// required, the surplus is 40, so centred content starts at 10 + 20 = 30. A negative surplus moves
// the start the other way, and the content overflows by the same proportion.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float requiredSpace = requiredSpaceWithoutPadding +
                          static_cast<float>(axis == 0 ? _padding.horizontal() : _padding.vertical());
    Rect area = rectTransform().rect();
    float available = axis == 0 ? area.width : area.height;
    float surplus = available - requiredSpace;
    return static_cast<float>(axis == 0 ? _padding.left : _padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// Moves the child without resizing it. Both anchors go to the parent's top left corner, and
// because y grows upwards, a distance from the top becomes negative: pos 10, height 20 and pivot
// 0.5 give -10 - 10 = -20.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor) {
    child.SetAnchorMin(Vector2::up());
    child.SetAnchorMax(Vector2::up());
    Vector2 anchored = child.anchoredPosition();
    Vector2 sizeDelta = child.sizeDelta();
    Vector2 pivot = child.pivot();
    anchored[axis] = axis == 0 ? pos + sizeDelta[axis] * pivot[axis] * scaleFactor
                               : -pos - sizeDelta[axis] * (1.0f - pivot[axis]) * scaleFactor;
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size,
                                    float scaleFactor) {
    child.SetAnchorMin(Vector2::up());
    child.SetAnchorMax(Vector2::up());
    Vector2 sizeDelta = child.sizeDelta();
    // Only this axis gets a new size; the other one keeps its value until its own pass.
    sizeDelta[axis] = size;
    child.SetSizeDelta(sizeDelta);
    Vector2 anchored = child.anchoredPosition();
    Vector2 pivot = child.pivot();
    anchored[axis] =
        axis == 0 ? pos + size * pivot[axis] * scaleFactor : -pos - size * (1.0f - pivot[axis]) * scaleFactor;
    child.SetAnchoredPosition(anchored);
}

namespace {

float ChildScale(const RectTransform& child, int axis, bool useScale) {
    if (!useScale) {
        return 1.0f;
    }
    Vector3 scale = child.transform().localScale();
    return axis == 0 ? scale.x : scale.y;
}

} // namespace

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool childForceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        // An uncontrolled child keeps its current size, so min and preferred are equal and it
        // cannot shrink.
        min = child.sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        Axis a = static_cast<Axis>(axis);
        min = LayoutUtility::GetMinSize(child, a);
        preferred = LayoutUtility::GetPreferredSize(child, a);
        flexible = LayoutUtility::GetFlexibleSize(child, a);
    }
    if (childForceExpand) {
        // This applies to uncontrolled children too: their cell grows, and they are aligned inside
        // it instead of being stretched.
        flexible = std::max(flexible, 1.0f);
    }
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    RectOffset pad = padding();
    float combinedPadding = static_cast<float>(axis == 0 ? pad.horizontal() : pad.vertical());
    bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
    bool useScale = axis == 0 ? _childScaleWidth : _childScaleHeight;
    bool childForceExpand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;

    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0;
    // True when the axis runs across the arrangement: the vertical axis of a row or the horizontal
    // axis of a column. Sizes across take the largest child, sizes along are summed.
    bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = rectChildren();
    for (const auto& child : children) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(*child, axis, controlSize, childForceExpand, min, preferred, flexible);
        float scale = ChildScale(*child, axis, useScale);
        min *= scale;
        preferred *= scale;
        flexible *= scale;
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !children.empty()) {
        // The loop adds a gap after each child, so the last one is taken off: padding 20 and three
        // children of 30 with spacing 5 give 20 + 105 - 5 = 120.
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // Preferred never falls below min, so the interpolation in SetChildrenAlongAxis never divides
    // by a negative range.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectOffset pad = padding();
    Rect area = rectTransform().rect();
    float size = axis == 0 ? area.width : area.height;
    bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
    bool useScale = axis == 0 ? _childScaleWidth : _childScaleHeight;
    bool childForceExpand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    float alignmentOnAxis = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    float innerSize = size - static_cast<float>(axis == 0 ? pad.horizontal() : pad.vertical());
    const auto& children = rectChildren();
    int count = static_cast<int>(children.size());

    if (alongOtherAxis) {
        for (const auto& child : children) {
            float min = 0, preferred = 0, flexible = 0;
            GetChildSizes(*child, axis, controlSize, childForceExpand, min, preferred, flexible);
            float scale = ChildScale(*child, axis, useScale);
            // Across the arrangement each child is fitted on its own. With inner size 80, min 20
            // and preferred 50 it gets 50, or 80 if it is flexible. A min above the inner size
            // wins, and the child overflows.
            float requiredSpace = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
            float startOffset = GetStartOffset(axis, requiredSpace * scale);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, startOffset, requiredSpace, scale);
            } else {
                float offsetInCell = (requiredSpace - child->sizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxis(*child, axis, startOffset + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? pad.left : pad.top);
    float itemFlexibleMultiplier = 0;
    float surplusSpace = size - GetTotalPreferredSize(axis);
    if (surplusSpace > 0) {
        if (GetTotalFlexibleSize(axis) == 0) {
            // With no flexible child the whole run is shifted by the alignment. The padding is
            // subtracted because the total already includes it and GetStartOffset adds it again.
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                           static_cast<float>(axis == 0 ? pad.horizontal() : pad.vertical()));
        } else if (GetTotalFlexibleSize(axis) > 0) {
            itemFlexibleMultiplier = surplusSpace / GetTotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        // Shows how far the group has grown from its min to its preferred total. With totals 100
        // and 200 and a size of 150 it is 0.5, so a child with min 20 and preferred 60 gets 40.
        // Equal totals skip the division by zero.
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    }
    for (int n = 0; n < count; ++n) {
        const auto& child = children[_reverseArrangement ? count - 1 - n : n];
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(*child, axis, controlSize, childForceExpand, min, preferred, flexible);
        float scale = ChildScale(*child, axis, useScale);
        // Surplus goes out by flexible weight: 60 left over for weights 1 and 2 gives a multiplier
        // of 20, adding 20 and 40.
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize, scale);
        } else {
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxis(*child, axis, pos + offsetInCell, scale);
        }
        // The child's size is unscaled while the totals were summed scaled, so the advance applies
        // the scale to match them.
        pos += childSize * scale + _spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call must come first: it refills the child list that the sums here and in the
    // vertical step read.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

// Same steps as the row, but with the vertical axis as the one that sums, so the width comes from
// the widest child.
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

} // namespace Platform::UI
