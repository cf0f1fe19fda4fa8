#pragma once

#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"

#include <vector>

namespace Platform {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// A particle emitter simulated on the frame loop: while playing it emits `rateOverTime` particles a
// second (and `burstCount` at the start of each cycle) for `duration` seconds, again and again when it
// loops; each particle lives `startLifetime` seconds. Particles are counted and aged, not drawn as
// sprites; a drawing backend shows them as dots spreading from the object. Main thread only.
class ParticleSystem : public Cloneable<ParticleSystem> {
public:
    struct MainModule {
        float duration = 1.0f;
        bool loop = false;
        float startLifetime = 1.0f;
        int maxParticles = 1000;
        bool playOnAwake = false;
        bool useUnscaledTime = false;
        // World size of each new particle, per axis.
        float startSizeX = 1.0f;
        float startSizeY = 1.0f;
    };
    MainModule main;
    float rateOverTime = 10.0f;
    int burstCount = 0;

    ParticleSystem() = default;

    void Play();
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear();
    void Emit(int count);

    // Playing: started and not yet stopped, or still holding live particles after a stop.
    bool isPlaying() const noexcept { return _emitting || !_ages.empty(); }
    bool isEmitting() const noexcept { return _emitting; }
    bool isStopped() const noexcept { return !isPlaying(); }
    int particleCount() const noexcept { return static_cast<int>(_ages.size()); }
    // The age in seconds of each live particle, oldest first (what a drawing backend shows).
    const std::vector<float>& particleAges() const noexcept { return _ages; }
    // Seconds into the current cycle.
    float time() const noexcept { return _cycleTime; }

    // Advances the simulation; the frame loop calls it through Update.
    void Simulate(float seconds);

protected:
    void Awake() override;
    void Update() override;
    // A copy starts with no particles, as a new system does; playOnAwake plays it.
    void AfterClone(const CloneMap& map) override {
        Component::AfterClone(map);
        _emitting = false;
        _cycleTime = 0.0f;
        _emitCarry = 0.0f;
        _ages.clear();
    }

private:
    bool _emitting = false;
    float _cycleTime = 0.0f;
    float _emitCarry = 0.0f;
    std::vector<float> _ages;
};

} // namespace Platform
