#pragma once

#include <cstddef>

namespace Platform {
class Scene;
}

namespace Platform::UI {

class RectTransform;

// The layout pass. For each tree it runs the engine's four phases: horizontal sizes bottom-up
// (CalculateLayoutInputHorizontal), horizontal placement top-down (SetLayoutHorizontal, a self controller
// before the object's other controllers), then the same for the vertical axis. Only active objects and
// enabled components take part. After the layout comes the post-layout work: texts that size themselves
// fit their rectangles, scroll rects update their bounds and scrollbars, selectables show their state.
//
// The drawing backend runs RebuildScene before each frame it draws; tests run it directly. Main thread only.
// Nothing is kept between passes except the rectangles marked for rebuild, held weakly.
class LayoutRebuilder {
public:
    // Places every root canvas over the screen and lays out its tree, and the trees of rectangles marked
    // since the last pass (also ones outside any canvas).
    static void RebuildScene(Scene& scene);
    // Lays out the tree under this rectangle now (the rectangle's own size is left as its parent set it).
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // Asks the next pass to lay out the tree this rectangle belongs to. A rectangle already marked is not
    // marked again, so a widget that marks itself every frame (headless runs have no pass) keeps the list at
    // its size and allocates nothing.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // The rectangles marked since the last pass.
    static std::size_t PendingCount();
    // Drops the marks (tests, scene reloads).
    static void Reset();
};

} // namespace Platform::UI
