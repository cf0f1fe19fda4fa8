#pragma once

#include "Platform/Runtime/Color.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"

namespace Platform::UI {

class Graphic;

// Sweeps a highlight over the graphic of its object: while playing, `location` runs from 0 to 1 over
// `duration` seconds of real time, after `initialPlayDelay` the first time and `loopDelay` between
// sweeps when it loops. The graphic is lit by up to `brightness` as the highlight crosses its middle
// (drawn colour = colour + (white − colour) × brightness × the highlight's strength), and back to its own
// colour between sweeps and when stopped. Owned by its scene object; main thread only.
class UIShineEffect : public Cloneable<UIShineEffect, Component> {
public:
    float brightness() const noexcept { return _brightness; }
    void SetBrightness(float value) noexcept { _brightness = value; }
    float duration() const noexcept { return _duration; }
    void SetDuration(float value) noexcept { _duration = value; }
    float initialPlayDelay() const noexcept { return _initialPlayDelay; }
    void SetInitialPlayDelay(float value) noexcept { _initialPlayDelay = value; }
    float loopDelay() const noexcept { return _loopDelay; }
    void SetLoopDelay(float value) noexcept { _loopDelay = value; }
    bool loop() const noexcept { return _loop; }
    void SetLoop(bool value) noexcept { _loop = value; }
    bool playOnEnable() const noexcept { return _playOnEnable; }
    void SetPlayOnEnable(bool value) noexcept { _playOnEnable = value; }

    bool isPlaying() const noexcept { return _playing; }
    // Where the highlight is, 0 to 1 (0 before and between sweeps).
    float location() const noexcept { return _location; }
    // How strongly the graphic is lit now, 0 to 1.
    float strength() const noexcept;

    // Starts sweeping; with `reset` from the start, waiting the first delay again.
    void Play(bool reset = true);
    // Stops; with `reset` the highlight goes back to the start and the graphic to its own colour.
    void Stop(bool reset = true);
    // Back to the start, the graphic unlit; a playing effect waits its first delay again.
    void Reset();

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();
    Graphic* Target() const;

    float _brightness = 0.5f;
    float _duration = 1.0f;
    float _initialPlayDelay = 0.0f;
    float _loopDelay = 1.0f;
    bool _loop = true;
    bool _playOnEnable = false;

    bool _playing = false;
    float _location = 0.0f;
    float _wait = 0.0f;
    // The graphic's own colour, kept while it is lit.
    bool _lit = false;
    Color _ownColor;
};

} // namespace Platform::UI
