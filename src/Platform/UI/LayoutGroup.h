#pragma once

#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"
#include "Platform/UI/LayoutUtility.h"
#include "Platform/UI/RectTransform.h"

#include <memory>
#include <vector>

namespace Platform::UI {

// Space kept free inside a rectangle's edges.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }
};

// Where children sit in the space left over: rows upper, middle, lower; columns left, centre, right.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// Base of the layout groups: it reports the size its children need (priority 0) and places its active,
// not ignored child rectangles, anchoring each to its own upper-left corner. Owned by its scene object;
// main thread only. The children stay owned by the hierarchy; the group keeps them only during a pass.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding() const noexcept { return _padding; }
    void SetPadding(RectOffset value) noexcept { _padding = value; }
    TextAnchor childAlignment() const noexcept { return _childAlignment; }
    void SetChildAlignment(TextAnchor value) noexcept { _childAlignment = value; }

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return _totalMin[0]; }
    float preferredWidth() const override { return _totalPreferred[0]; }
    float flexibleWidth() const override { return _totalFlexible[0]; }
    float minHeight() const override { return _totalMin[1]; }
    float preferredHeight() const override { return _totalPreferred[1]; }
    float flexibleHeight() const override { return _totalFlexible[1]; }
    int layoutPriority() const override { return 0; }

protected:
    LayoutGroup() = default;

    const std::vector<std::shared_ptr<RectTransform>>& rectChildren() const noexcept { return _rectChildren; }
    RectTransform& rectTransform() const;
    float GetTotalMinSize(int axis) const { return _totalMin[axis]; }
    float GetTotalPreferredSize(int axis) const { return _totalPreferred[axis]; }
    float GetTotalFlexibleSize(int axis) const { return _totalFlexible[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // The start of a block of this size (padding excluded) along the axis, by the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Anchors the child to the upper-left and puts it at pos from that edge (with or without its size).
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor);
    // The children of a pass belong to the original's tree.
    void AfterClone(const CloneMap& map) override {
        Component::AfterClone(map);
        _rectChildren.clear();
    }

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    std::vector<std::shared_ptr<RectTransform>> _rectChildren;
    float _totalMin[2] = {0, 0};
    float _totalPreferred[2] = {0, 0};
    float _totalFlexible[2] = {0, 0};
};

// A row or a column of children, with spacing, whether it sets their sizes (childControl), whether they
// take up the space left over (childForceExpand), and whether their scale counts (childScale). The engine's
// algorithm: sizes go from min towards preferred as space allows, and what is left beyond preferred goes to
// flexible sizes.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const noexcept { return _spacing; }
    void SetSpacing(float value) noexcept { _spacing = value; }
    bool childForceExpandWidth() const noexcept { return _childForceExpandWidth; }
    void SetChildForceExpandWidth(bool value) noexcept { _childForceExpandWidth = value; }
    bool childForceExpandHeight() const noexcept { return _childForceExpandHeight; }
    void SetChildForceExpandHeight(bool value) noexcept { _childForceExpandHeight = value; }
    bool childControlWidth() const noexcept { return _childControlWidth; }
    void SetChildControlWidth(bool value) noexcept { _childControlWidth = value; }
    bool childControlHeight() const noexcept { return _childControlHeight; }
    void SetChildControlHeight(bool value) noexcept { _childControlHeight = value; }
    bool childScaleWidth() const noexcept { return _childScaleWidth; }
    void SetChildScaleWidth(bool value) noexcept { _childScaleWidth = value; }
    bool childScaleHeight() const noexcept { return _childScaleHeight; }
    void SetChildScaleHeight(bool value) noexcept { _childScaleHeight = value; }
    bool reverseArrangement() const noexcept { return _reverseArrangement; }
    void SetReverseArrangement(bool value) noexcept { _reverseArrangement = value; }

protected:
    HorizontalOrVerticalLayoutGroup() = default;

    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool childForceExpand,
                       float& min, float& preferred, float& flexible) const;

    float _spacing = 0;
    bool _childForceExpandWidth = true;
    bool _childForceExpandHeight = true;
    bool _childControlWidth = true;
    bool _childControlHeight = true;
    bool _childScaleWidth = false;
    bool _childScaleHeight = false;
    bool _reverseArrangement = false;
};

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    HorizontalLayoutGroup() = default;
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    VerticalLayoutGroup() = default;
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

} // namespace Platform::UI
