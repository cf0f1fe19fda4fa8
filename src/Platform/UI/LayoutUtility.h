#pragma once

#include "Platform/UI/RectTransform.h"

namespace Platform::UI {

// What a component tells the layout pass about the size it wants. Negative values mean "no opinion".
// Among the enabled components of one object, the highest layoutPriority with an opinion wins, and among
// equals the largest value.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called bottom-up (children first) before the sizes are read, one axis at a time.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const = 0;
};

// A component that sets rectangles: called top-down (parents first), horizontal pass before vertical.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller of its own object's rectangle (a content-size fitter); runs before the object's other
// controllers.
class ILayoutSelfController : public ILayoutController {};

// A child that asks its parent's layout group to leave it out.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

// The engine's reading of an object's layout sizes (min, preferred = at least min, flexible). Stateless;
// main thread only, as it reads components.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, Axis axis);
    static float GetPreferredSize(const RectTransform& rect, Axis axis);
    static float GetFlexibleSize(const RectTransform& rect, Axis axis);
    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, Axis::Horizontal); }
    static float GetPreferredWidth(const RectTransform& rect) {
        return GetPreferredSize(rect, Axis::Horizontal);
    }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, Axis::Vertical); }
    static float GetPreferredHeight(const RectTransform& rect) {
        return GetPreferredSize(rect, Axis::Vertical);
    }
    // Whether the parent's layout group leaves this child out.
    static bool IgnoresLayout(const SceneObject& object);
};

} // namespace Platform::UI
