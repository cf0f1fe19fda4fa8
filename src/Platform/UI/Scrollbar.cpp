/*
 * Each write to the value passes through Snapped first, and only SetValue raises the event.
 */
#include "Platform/UI/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

float Scrollbar::Snapped(float value) const {
    value = std::clamp(value, 0.0f, 1.0f);
    if (_numberOfSteps > 1) {
        // N steps leave N - 1 gaps between 0 and 1: with 5 steps, 0.6 becomes round(2.4) / 4 =
        // 0.5.
        float notches = static_cast<float>(_numberOfSteps - 1);
        value = std::round(value * notches) / notches;
    }
    return value;
}

void Scrollbar::SetValue(float value) {
    float next = Snapped(value);
    if (next == _value) {
        return;
    }
    _value = next;
    _onValueChanged.Invoke(_value);
}

void Scrollbar::SetValueWithoutNotify(float value) {
    _value = Snapped(value);
}

void Scrollbar::SetSize(float size) {
    _size = std::clamp(size, 0.0f, 1.0f);
}

void Scrollbar::SetNumberOfSteps(int steps) {
    _numberOfSteps = std::max(0, steps);
    // Moves the value onto the new notches without raising the event.
    _value = Snapped(_value);
}

} // namespace Platform::UI
