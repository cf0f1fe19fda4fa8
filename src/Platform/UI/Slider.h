#pragma once

#include "Platform/Scene/Cloneable.h"
#include "Platform/UI/DragHandler.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/UIEvent.h"

#include <memory>

namespace Platform::UI {

class RectTransform;

// A slider over 0..1 from left to right. A press on it puts the value where the touch is, and the value
// follows the drag until the release (the hit test hands it every move); onValueChanged tells each new
// value. The fill rectangle spans from the left edge to the value and the handle sits at it: their anchors
// are set, so they draw through their own images. Owned by its scene object; main thread only. The fill
// and the handle are held weakly.
class Slider : public Cloneable<Slider, Selectable>, public IDragHandler {
public:
    Slider() = default;

    float value() const noexcept { return _value; }
    // Clamped to 0..1; raises onValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    std::shared_ptr<RectTransform> fillRect() const { return _fillRect.lock(); }
    void SetFillRect(const std::shared_ptr<RectTransform>& rect);
    std::shared_ptr<RectTransform> handleRect() const { return _handleRect.lock(); }
    void SetHandleRect(const std::shared_ptr<RectTransform>& rect);

    UIEvent<float>& onValueChanged() noexcept { return _onValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    // The value a screen point stands for: its place across the slider's rectangle, clamped to 0..1; the
    // current value when the slider is outside a canvas.
    float ValueAtScreenPoint(Vector2 screen) const;

protected:
    void AfterClone(const CloneMap& map) override;

private:
    void Set(float value, bool notify);
    void FollowPointer(const PointerEventData& eventData);
    void UpdateVisuals() const;

    float _value = 0;
    std::weak_ptr<RectTransform> _fillRect;
    std::weak_ptr<RectTransform> _handleRect;
    UIEvent<float> _onValueChanged;
};

} // namespace Platform::UI
