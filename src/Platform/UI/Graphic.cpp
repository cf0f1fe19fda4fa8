#include "Platform/UI/Graphic.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/RectTransform.h"

namespace Platform::UI {

Color Graphic::drawColor() const {
    Color c = _color * _tint;
    c.a *= CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

std::shared_ptr<RectTransform> Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (auto canvas = t->gameObject().GetComponent<Canvas>(); canvas && canvas->enabled()) {
            return canvas.get();
        }
    }
    return nullptr;
}

bool Graphic::ContainsScreenPoint(Vector2 screen) const {
    Canvas* host = canvas();
    auto rect = rectTransform();
    if (!host || !rect) {
        return false;
    }
    auto corners = rect->GetWorldCorners(); // places the chain of rectangles first
    (void)corners;
    Vector3 world = host->ScreenToWorld(screen);
    Vector3 local = transform().InverseTransformPoint(world);
    Rect area = rect->rect();
    // Inclusive on every edge, so a tap on a shared border lands on the top-most of the two.
    return local.x >= area.xMin() && local.x <= area.xMax() && local.y >= area.yMin() &&
           local.y <= area.yMax();
}

} // namespace Platform::UI
