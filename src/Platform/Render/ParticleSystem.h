#pragma once

#include "Platform/Runtime/Color.h"
#include "Platform/Runtime/Vector3.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"

#include <span>
#include <vector>

namespace Platform {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// A colour ramp of a particle emitter: colour keys at times 0..1, blended linearly between them, the first
// and last keys held beyond their times. No keys: white.
struct ParticleGradient {
    struct Key {
        float time = 0.0f;
        Color color;
    };
    std::vector<Key> keys;

    Color Evaluate(float time) const;
};

// The colour each new particle starts with: one colour, or a colour picked at random along a gradient
// (from RandomSource::Current()).
struct ParticleStartColor {
    enum class Mode { Color, RandomColor };
    Mode mode = Mode::Color;
    Color color = Color::white();
    ParticleGradient gradient;

    static ParticleStartColor RandomColor(ParticleGradient gradient) {
        ParticleStartColor start;
        start.mode = Mode::RandomColor;
        start.gradient = std::move(gradient);
        return start;
    }
};

// One live particle as the emitter's records give it out and take it back.
struct Particle {
    // World position. Until the particle is placed it drifts out from the emitter along its own direction.
    Vector3 position;
    // Degrees about the view axis.
    float rotation = 0.0f;
    float startLifetime = 1.0f;
    // Seconds left; a particle written back with 0 or less dies at once.
    float remainingLifetime = 1.0f;
    Color startColor = Color::white();
    // Set when the particle was written back (SetParticles): it then stays where it was written.
    bool placed = false;

    float age() const noexcept { return startLifetime - remainingLifetime; }
};

// How an emitter's particle sizes scale: with the object's world scale (its parents' included), or with
// its own local scale only, so that a burst under a canvas scaled to world units keeps its world size.
enum class ParticleSystemScalingMode {
    Hierarchy,
    Local,
};

// A particle emitter simulated on the frame loop: while playing it emits `rateOverTime` particles a
// second (and `burstCount` at the start of each cycle) for `duration` seconds, again and again when it
// loops; each particle lives `startLifetime` seconds. A drawing backend shows each particle as a dot, one
// not yet placed drifting out from the object, a placed one where it was placed. Particle records can be
// read out and written back, as effects that steer particles do; both copy into and out of the caller's
// buffer, allocating nothing once the emitter's own store has grown to its largest count.
// Main thread only.
class ParticleSystem : public Cloneable<ParticleSystem> {
public:
    struct MainModule {
        float duration = 1.0f;
        bool loop = false;
        float startLifetime = 1.0f;
        int maxParticles = 1000;
        bool playOnAwake = false;
        bool useUnscaledTime = false;
        // Size of each new particle, per axis, scaled as `scalingMode` says.
        float startSizeX = 1.0f;
        float startSizeY = 1.0f;
        ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Hierarchy;
        ParticleStartColor startColor;
    };
    MainModule main;
    float rateOverTime = 10.0f;
    int burstCount = 0;

    ParticleSystem() = default;

    void Play();
    // Plays this emitter and every emitter below its object.
    void PlayWithChildren();
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear();
    void Emit(int count);

    // Playing: started and not yet stopped, or still holding live particles after a stop.
    bool isPlaying() const noexcept { return _emitting || !_particles.empty(); }
    bool isEmitting() const noexcept { return _emitting; }
    bool isStopped() const noexcept { return !isPlaying(); }
    int particleCount() const noexcept { return static_cast<int>(_particles.size()); }
    // What the start size is multiplied by to give world units, by the scaling mode.
    float sizeScale() const;
    // Seconds into the current cycle.
    float time() const noexcept { return _cycleTime; }
    // The live particles, oldest first, with the drift of unplaced ones applied to their positions.
    const std::vector<Particle>& particles() const noexcept { return _particles; }

    // Copies up to out.size() live particles, oldest first, into `out`; the number copied.
    int GetParticles(std::span<Particle> out) const;
    // Replaces the live particles with the first `count` records of `in`, each marked placed; those whose
    // remaining lifetime is 0 or less are dropped. Holds `count` to the buffer and to maxParticles.
    void SetParticles(std::span<const Particle> in, int count);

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
        _particles.clear();
    }

private:
    Color PickStartColor() const;
    void Drift();

    bool _emitting = false;
    float _cycleTime = 0.0f;
    float _emitCarry = 0.0f;
    std::vector<Particle> _particles;
};

} // namespace Platform
