#pragma once

namespace Platform::UI {
class RectTransform;
class ScrollRect;
} // namespace Platform::UI

namespace VIDazedize::UI {

// The vertical normalised scroll position (1 at the top) that brings an item of a scroll view's content
// into view: 1 - |y| / (content height - heightOffset), clamped to 0..1. Stateless; main thread only.
class ScrollToCenterHelper {
public:
    // By the item's local y in the content. Without a scroll rectangle: logs "scrollRect is null", 0.
    static float GetScrollVerticalPos(const Platform::UI::ScrollRect* scrollRect,
                                      const Platform::UI::RectTransform& rectToScrollTo);
    static float GetScrollVerticalPos(const Platform::UI::ScrollRect* scrollRect, float y,
                                      float heightOffset);
};

} // namespace VIDazedize::UI
