/*
 * Moves a shown float towards each new target and passes the steps to up to two callbacks. The
 * constructor reports the starting value at once; after that, SetTarget replaces the running tween
 * with a new one, whose setter stores the value in the shared State and calls State::Report.
 */
#include "Scripts/UIScripts/UiUtils/TweenedValue.h"

#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"

namespace ZiBPlatform::UI::Utils {

TweenedValue::TweenedValue(float initialValue, float duration, Platform::Ease ease,
                           std::function<void(float)> onUpdate, std::function<void(int)> onUpdateOnInt,
                           const Platform::Object* tweenTarget)
    : _state(std::make_shared<State>()), _targetValue(initialValue), _ease(ease), _duration(duration),
      _tweenTarget(tweenTarget) {
    _state->displayedValue = initialValue;
    _state->displayedValueInt = static_cast<int>(initialValue);
    _state->onUpdate = std::move(onUpdate);
    _state->onUpdateOnInt = std::move(onUpdateOnInt);
    if (_state->onUpdate) {
        _state->onUpdate(initialValue);
    }
    // Called directly, not through Report: displayedValueInt already holds this whole number, so
    // Report would see no change and stay silent.
    if (_state->onUpdateOnInt) {
        _state->onUpdateOnInt(_state->displayedValueInt);
    }
}

TweenedValue::~TweenedValue() {
    if (_tween && _tween->IsActive()) {
        _tween->Kill(false);
    }
}

void TweenedValue::State::Report() {
    if (onUpdate) {
        onUpdate(displayedValue);
    }
    if (onUpdateOnInt) {
        // The cast cuts towards zero, so 2.9 counts as 2 and -0.5 as 0. A step from 3.9 to 7.1
        // reports 7 once, without 4, 5 or 6.
        const int whole = static_cast<int>(displayedValue);
        if (whole != displayedValueInt) {
            displayedValueInt = whole;
            onUpdateOnInt(whole);
        }
    }
}

void TweenedValue::SetTarget(float newTarget) {
    _targetValue = newTarget;
    // The old tween must stop first, or two tweens would write the same displayedValue.
    if (_tween && _tween->IsActive()) {
        _tween->Kill(false);
    }
    std::shared_ptr<State> state = _state;
    // Worked out once per tween; the callbacks are set only in the constructor, so the flag stays
    // right.
    const bool reports = state->onUpdate || state->onUpdateOnInt;
    _tween = Platform::Tweens::To<float>([state] { return state->displayedValue; },
                                         [state, reports](float value) {
                                             state->displayedValue = value;
                                             if (reports) {
                                                 state->Report();
                                             }
                                         },
                                         newTarget, _duration);
    _tween->SetEase(_ease);
    if (_tweenTarget) {
        _tween->SetTarget(_tweenTarget);
    }
}

} // namespace ZiBPlatform::UI::Utils
