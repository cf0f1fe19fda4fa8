/*
 * Pulses a graphic's colour towards white and back as a position runs from 0 to 1. Play, Stop,
 * Reset and Update change the position, the remaining wait and the playing flag; Apply turns those
 * into a colour and is the one place that writes the graphic. It saves the graphic's own colour
 * when the light comes on and restores it when the strength falls to zero.
 */
#include "Platform/UI/UIShineEffect.h"

#include "Platform/Loop/Time.h"
#include "Platform/Runtime/Mathf.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Graphic.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

Graphic* UIShineEffect::Target() const {
    auto graphic = GetComponent<Graphic>();
    return graphic && !graphic->IsDestroyed() ? graphic.get() : nullptr;
}

float UIShineEffect::strength() const noexcept {
    if (!_playing || _wait > 0.0f) {
        return 0.0f;
    }
    // A triangle over the sweep: 0 at both ends, 1 at the middle. At location 0.25 it is 1 - |0.5
    // - 1| = 0.5.
    return std::clamp(1.0f - std::fabs(2.0f * _location - 1.0f), 0.0f, 1.0f);
}

void UIShineEffect::Apply() {
    Graphic* graphic = Target();
    if (!graphic) {
        return;
    }
    const float lit = std::clamp(_brightness, 0.0f, 1.0f) * strength();
    if (lit <= 0.0f) {
        if (_lit) {
            graphic->SetColor(_ownColor);
            _lit = false;
        }
        return;
    }
    if (!_lit) {
        // Saved only on the change from unlit to lit: on later frames the graphic holds a blended
        // colour, and saving that would creep towards white.
        _ownColor = graphic->color();
        _lit = true;
    }
    const Color white{1.0f, 1.0f, 1.0f, _ownColor.a};
    graphic->SetColor(Color::Lerp(_ownColor, white, lit));
}

void UIShineEffect::Play(bool reset) {
    if (reset || !_playing) {
        _location = 0.0f;
        _wait = std::max(0.0f, _initialPlayDelay);
    }
    _playing = true;
    Apply();
}

void UIShineEffect::Stop(bool reset) {
    _playing = false;
    if (reset) {
        _location = 0.0f;
        _wait = 0.0f;
    }
    Apply();
}

void UIShineEffect::Reset() {
    _location = 0.0f;
    _wait = _playing ? std::max(0.0f, _initialPlayDelay) : 0.0f;
    Apply();
}

void UIShineEffect::Update() {
    if (!_playing) {
        return;
    }
    float step = Time::unscaledDeltaTime();
    if (_wait > 0.0f) {
        const float waited = std::min(_wait, step);
        _wait -= waited;
        // Time left over from the wait moves the sweep: a wait of 0.1 and a step of 0.3 leave 0.2.
        step -= waited;
        if (_wait > 0.0f) {
            Apply();
            return;
        }
    }
    // A duration of zero or less finishes the sweep in one step instead of dividing by it.
    _location += _duration > 0.0f ? step / _duration : 1.0f;
    if (_location >= 1.0f) {
        if (_loop) {
            _location = 0.0f;
            _wait = std::max(0.0f, _loopDelay);
        } else {
            _location = 1.0f;
            _playing = false;
        }
    }
    Apply();
}

void UIShineEffect::OnEnable() {
    if (_playOnEnable) {
        Play(true);
    }
}

void UIShineEffect::OnDisable() {
    Stop(true);
}

} // namespace Platform::UI
