#pragma once

#include <functional>
#include <utility>

namespace Platform {

// What a tween moves: made by the factories of `Tweens`, owned by its tween, called on the main thread
// only after the tween has checked that the animated object still lives.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // Reads the start values (once, when the tween's delay is first over); `relative` makes the end value
    // an offset from them.
    virtual void Start(bool relative) = 0;
    // Writes the value at eased progress k: 0 the start, 1 the end, above 1 for incremental loops.
    virtual void Apply(float k) = 0;
    // Turns the tween around at once: the target jumps to the end value (an offset from the current value
    // when `relative`) and the tween runs back to the current value. False for kinds without an end value.
    virtual bool From(bool relative) {
        (void)relative;
        return false;
    }
};

// A value read and written through a getter and a setter, eased from its start to its end.
template <class T>
class ValueDriver final : public TweenDriver {
public:
    // `adjust` may turn the end value given the start (the short way round for angles); not for relative
    // tweens.
    ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T end,
                std::function<T(T from, T end)> adjust = {})
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end), _adjust(std::move(adjust)) {}

    void Start(bool relative) override {
        if (_fixedStart) {
            return;
        }
        _from = _getter();
        if (relative) {
            _end = _from + _end;
        } else if (_adjust) {
            _end = _adjust(_from, _end);
        }
    }
    void Apply(float k) override { _setter(_from + (_end - _from) * k); }
    bool From(bool relative) override {
        T current = _getter();
        _from = relative ? current + _end : _end;
        _end = current;
        _fixedStart = true;
        _setter(_from);
        return true;
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _from{};
    T _end;
    std::function<T(T, T)> _adjust;
    bool _fixedStart = false;
};

// A start step and an apply step given as functions (punches, plain callbacks, value reports).
class FunctionDriver final : public TweenDriver {
public:
    FunctionDriver(std::function<void()> start, std::function<void(float)> apply)
        : _start(std::move(start)), _apply(std::move(apply)) {}
    void Start(bool) override {
        if (_start) {
            _start();
        }
    }
    void Apply(float k) override {
        if (_apply) {
            _apply(k);
        }
    }

private:
    std::function<void()> _start;
    std::function<void(float)> _apply;
};

} // namespace Platform
