#pragma once

#include "Platform/Tween/Ease.h"

#include <functional>
#include <memory>

namespace Platform {
class Object;
class Tween;
} // namespace Platform

namespace ZiBPlatform::UI::Utils {

// A number that glides to each new target over a fixed duration and ease, reporting every step, and its
// whole value (truncated) only when that changes. A new target starts from the value shown now.
//
// A plain object owned by its user; main thread only. The tween target, when given, lets the owner kill its
// tweens by target; it is never dereferenced. The callbacks must outlive the running tween.
class TweenedValue {
public:
    TweenedValue(float initialValue, float duration, Platform::Ease ease, std::function<void(float)> onUpdate,
                 std::function<void(int)> onUpdateOnInt, const Platform::Object* tweenTarget = nullptr);
    ~TweenedValue();
    TweenedValue(const TweenedValue&) = delete;
    TweenedValue& operator=(const TweenedValue&) = delete;

    void SetTarget(float newTarget);
    float DisplayedValue() const noexcept { return _state->displayedValue; }
    float TargetValue() const noexcept { return _targetValue; }

private:
    // What the running tween writes: kept apart so a tween outliving this object writes nothing freed.
    struct State {
        float displayedValue = 0.0f;
        int displayedValueInt = 0;
        std::function<void(float)> onUpdate;
        std::function<void(int)> onUpdateOnInt;
        void Report();
    };

    std::shared_ptr<Platform::Tween> _tween;
    std::shared_ptr<State> _state;
    float _targetValue;
    Platform::Ease _ease;
    float _duration;
    const Platform::Object* _tweenTarget;
};

} // namespace ZiBPlatform::UI::Utils
