#pragma once

#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"
#include "Platform/UI/UIEvent.h"

namespace Platform::UI {

enum class ScrollbarDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A scrollbar's state: its value (0..1 along its direction), the handle's size (the visible fraction) and
// an optional number of notches it snaps to. A scroll rect keeps it in line with its content. Owned by its
// scene object; main thread only.
class Scrollbar : public Cloneable<Scrollbar> {
public:
    Scrollbar() = default;

    float value() const noexcept { return _value; }
    // Clamped to 0..1 and snapped to its notches; raises onValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float size() const noexcept { return _size; }
    // Clamped to 0..1.
    void SetSize(float size);
    int numberOfSteps() const noexcept { return _numberOfSteps; }
    // 0 or 1: continuous; otherwise the value snaps to numberOfSteps evenly spaced notches.
    void SetNumberOfSteps(int steps);
    ScrollbarDirection direction() const noexcept { return _direction; }
    void SetDirection(ScrollbarDirection direction) noexcept { _direction = direction; }

    UIEvent<float>& onValueChanged() noexcept { return _onValueChanged; }

protected:
    void AfterClone(const CloneMap& map) override {
        Component::AfterClone(map);
        map.RemapEvent(_onValueChanged, *this, "onValueChanged");
    }

private:
    float Snapped(float value) const;

    float _value = 0;
    float _size = 0.2f;
    int _numberOfSteps = 0;
    ScrollbarDirection _direction = ScrollbarDirection::LeftToRight;
    UIEvent<float> _onValueChanged;
};

} // namespace Platform::UI
