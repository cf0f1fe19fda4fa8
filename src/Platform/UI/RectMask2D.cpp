/*
 * Collects the clipping rectangles of a scene and tests screen points against them. Of feeds masks
 * and scroll views through Consider, which filters out inactive ones, and Shows then walks up from
 * an object and checks each listed rectangle it meets.
 */
#include "Platform/UI/RectMask2D.h"

#include "Platform/Scene/Scene.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"

#include <algorithm>

namespace Platform::UI {

ClipAreas ClipAreas::Of(Scene& scene) {
    ClipAreas areas;
    for (const auto& mask : scene.FindObjectsOfType<RectMask2D>()) {
        areas.Consider(*mask);
    }
    for (const auto& view : scene.FindObjectsOfType<ScrollRect>()) {
        areas.Consider(*view);
    }
    return areas;
}

// True says the component is of a clipping kind and active, even when its rectangle is null or
// already listed.
bool ClipAreas::Consider(const Component& component) {
    if (!component.isActiveAndEnabled()) {
        return false;
    }
    if (dynamic_cast<const RectMask2D*>(&component)) {
        Add(RectTransform::Of(component.gameObject()).get());
        return true;
    }
    if (auto* view = dynamic_cast<const ScrollRect*>(&component)) {
        Add(view->viewRect().get());
        return true;
    }
    return false;
}

void ClipAreas::Add(const RectTransform* rect) {
    // A mask may sit on the very viewport a scroll view names; the rectangle is then listed once.
    if (rect && std::find(_rects.begin(), _rects.end(), rect) == _rects.end()) {
        _rects.push_back(rect);
    }
}

bool ClipAreas::IsOn(const RectTransform& rect, const SceneObject& object) noexcept {
    return &rect.gameObject() == &object;
}

bool ClipAreas::Shows(const SceneObject& object, const Canvas& canvas, Vector2 screen) const {
    bool inside = true;
    ForEachAbove(object, [&](const RectTransform& rect) {
        // The walk cannot be stopped from here, so once one rectangle excludes the point the rest
        // are skipped.
        if (!inside) {
            return;
        }
        (void)rect.GetWorldCorners(); // places the chain of rectangles first
        const Vector3 local = rect.transform().InverseTransformPoint(canvas.ScreenToWorld(screen));
        const Rect area = rect.rect();
        inside = local.x >= area.xMin() && local.x <= area.xMax() && local.y >= area.yMin() &&
                 local.y <= area.yMax();
    });
    return inside;
}

} // namespace Platform::UI
