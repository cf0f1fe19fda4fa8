/*
 * Turns a pointer's place into a value and shows it by moving the anchors of the fill and the
 * handle. Presses and drags go through FollowPointer and ValueAtScreenPoint into SetValue, which
 * ends in Set. Set stores the value and moves the rectangles before it raises the event, so
 * listeners find both in line.
 */
#include "Platform/UI/Slider.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float value, bool notify) {
    // NaN would pass through the clamp and never compare equal to the old value, so it keeps the
    // current value instead.
    const float next = std::isnan(value) ? _value : std::clamp(value, 0.0f, 1.0f);
    if (next == _value) {
        // An unchanged value still rewrites the anchors, which restores them if they were altered
        // elsewhere, but raises nothing.
        UpdateVisuals();
        return;
    }
    _value = next;
    UpdateVisuals();
    if (notify) {
        _onValueChanged.Invoke(_value);
    }
}

void Slider::SetFillRect(const std::shared_ptr<RectTransform>& rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(const std::shared_ptr<RectTransform>& rect) {
    _handleRect = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() const {
    if (auto fill = _fillRect.lock()) {
        fill->SetAnchorMin({0.0f, fill->anchorMin().y});
        fill->SetAnchorMax({_value, fill->anchorMax().y});
    }
    if (auto handle = _handleRect.lock()) {
        // Both x anchors meet at the value, while the y anchors keep what was set on the
        // rectangle.
        handle->SetAnchorMin({_value, handle->anchorMin().y});
        handle->SetAnchorMax({_value, handle->anchorMax().y});
    }
}

float Slider::ValueAtScreenPoint(Vector2 screen) const {
    auto rect = RectTransform::Of(gameObject());
    const Canvas* host = nullptr;
    for (const Transform* t = &transform(); t && !host; t = t->parent()) {
        // The nearest enabled canvas wins, starting at the slider's own object; disabled ones are
        // passed over.
        if (auto canvas = t->gameObject().GetComponent<Canvas>(); canvas && canvas->enabled()) {
            host = canvas.get();
        }
    }
    if (!rect || !host) {
        return _value;
    }
    (void)rect->GetWorldCorners(); // places the chain of rectangles first
    const Vector3 local = transform().InverseTransformPoint(host->ScreenToWorld(screen));
    const Rect area = rect->rect();
    if (area.width <= 0.0f) {
        return _value;
    }
    // With xMin -100 and width 200, a local x of 50 gives 150 / 200 = 0.75; a drag past either
    // edge stays at 0 or 1.
    return std::clamp((local.x - area.xMin()) / area.width, 0.0f, 1.0f);
}

void Slider::FollowPointer(const PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    SetValue(ValueAtScreenPoint(eventData.position));
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    FollowPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    FollowPointer(eventData);
}

void Slider::AfterClone(const CloneMap& map) {
    Selectable::AfterClone(map);
    map.Remap(_fillRect);
    map.Remap(_handleRect);
    map.RemapEvent(_onValueChanged, *this, "onValueChanged");
}

} // namespace Platform::UI
