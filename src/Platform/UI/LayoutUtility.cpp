/*
 * Answers layout size queries by walking an object's components anew on each call, keeping no
 * result between calls. Each query hands a getter to one shared resolver, which settles on a
 * single value by priority and falls back to 0 when no live element offers one. The ignore test is
 * a separate walk over another interface, with the same liveness check.
 */
#include "Platform/UI/LayoutUtility.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/ComponentWalk.h"

#include <algorithm>
#include <climits>

namespace Platform::UI {

namespace {

// An interface counts only while the component behind it is live.
template <class I>
bool Live(const I* element) {
    // The interfaces don't derive from Component, so this is a cross-cast; an implementer that
    // isn't a component gives null and doesn't count.
    const auto* component = dynamic_cast<const Component*>(element);
    return component && component->isActiveAndEnabled();
}

template <class Read>
float LayoutProperty(const RectTransform& rect, Read read, float defaultValue) {
    float value = defaultValue;
    int maxPriority = INT_MIN;
    const SceneObject& object = rect.gameObject();
    // In place: the layout pass asks this of every rectangle, every frame.
    Detail::ForEachComponent<ILayoutElement>(object, [&](const ILayoutElement& element) {
        if (!Live(&element)) {
            return;
        }
        int priority = element.layoutPriority();
        if (priority < maxPriority) {
            return;
        }
        float property = read(element);
        // Skipped before maxPriority rises, so an element with no opinion can't hide a lower one:
        // 50 at priority 0 survives -1 at priority 1, but 30 at priority 1 replaces it.
        if (property < 0) {
            return;
        }
        if (priority > maxPriority) {
            value = property;
            maxPriority = priority;
        } else if (property > value) {
            value = property;
        }
    });
    return value;
}

} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, Axis axis) {
    if (axis == Axis::Horizontal) {
        return LayoutProperty(
            rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f);
    }
    return LayoutProperty(
        rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, Axis axis) {
    if (axis == Axis::Horizontal) {
        // Min and preferred are resolved separately and may come from different components; min 80
        // with preferred 50 gives 80.
        return std::max(LayoutProperty(
                            rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f),
                        LayoutProperty(
                            rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f));
    }
    return std::max(LayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f),
                    LayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, Axis axis) {
    if (axis == Axis::Horizontal) {
        return LayoutProperty(
            rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f);
    }
    return LayoutProperty(
        rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

bool LayoutUtility::IgnoresLayout(const SceneObject& object) {
    bool any = false;
    bool all = true;
    Detail::ForEachComponent<ILayoutIgnorer>(object, [&](const ILayoutIgnorer& ignorer) {
        any = true;
        // Overwritten, not accumulated: the result covers every ignorer only if the walk stops at
        // the first false. A disabled ignorer counts as false, keeping the child in the layout.
        all = Live(&ignorer) && ignorer.ignoreLayout();
        return all;
    });
    return any && all;
}

} // namespace Platform::UI
