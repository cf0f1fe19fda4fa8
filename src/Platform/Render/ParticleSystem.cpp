/*
 * Keeps a list of particles that it emits over time, ages, and spreads around the system's
 * position. Playing starts a cycle with a burst; each update then ages and removes particles,
 * emits at the steady rate, and finally places the particles. Particles handed in through
 * SetParticles are marked as placed: they still age and expire, but their positions are left to
 * the caller.
 */
#include "Platform/Render/ParticleSystem.h"

#include "Platform/Loop/Time.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform {

// Expects the keys in ascending time; times outside their range take the nearest end's colour.
// Between keys at 0.2 and 0.6, a time of 0.3 gives t = 0.25, a quarter of the way to the second
// colour.
Color ParticleGradient::Evaluate(float time) const {
    if (keys.empty()) {
        return Color::white();
    }
    if (time <= keys.front().time) {
        return keys.front().color;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float span = b.time - a.time;
            const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
            return Color(a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
                         a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t);
        }
    }
    return keys.back().color;
}

void ParticleSystem::Awake() {
    if (main.playOnAwake) {
        Play();
    }
}

void ParticleSystem::Play() {
    // Playing a system that is already emitting neither restarts its cycle nor adds another burst.
    if (_emitting) {
        return;
    }
    _emitting = true;
    _cycleTime = 0.0f;
    _emitCarry = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::PlayWithChildren() {
    for (const auto& each : GetComponentsInChildren<ParticleSystem>()) {
        each->Play();
    }
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
    _emitting = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
        Clear();
    }
}

void ParticleSystem::Clear() {
    _particles.clear();
}

Color ParticleSystem::PickStartColor() const {
    if (main.startColor.mode == ParticleStartColor::Mode::RandomColor) {
        return main.startColor.gradient.Evaluate(static_cast<float>(RandomSource::Current()->NextDouble()));
    }
    return main.startColor.color;
}

void ParticleSystem::Emit(int count) {
    // The limit cuts a request short instead of dropping old particles: with 95 alive of at most
    // 100, a burst of 10 adds 5. With no room left the loop does not run.
    const int room = main.maxParticles - particleCount();
    const Vector3 centre = transform().position();
    for (int i = 0; i < std::min(count, room); ++i) {
        Particle particle;
        particle.position = centre;
        particle.startLifetime = main.startLifetime;
        particle.remainingLifetime = main.startLifetime;
        particle.startColor = PickStartColor();
        _particles.push_back(particle);
    }
    Drift();
}

float ParticleSystem::sizeScale() const {
    // The absolute value keeps sizes positive when the object is mirrored by a negative scale.
    return std::abs(main.scalingMode == ParticleSystemScalingMode::Local ? transform().localScale().x
                                                                         : transform().lossyScale().x);
}

// An unplaced particle leaves the centre along its own direction (the golden angle apart) as it ages.
void ParticleSystem::Drift() {
    const Vector3 centre = transform().position();
    const float size = std::max(main.startSizeX, main.startSizeY) * sizeScale();
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        Particle& particle = _particles[i];
        if (particle.placed) {
            continue;
        }
        // The floor keeps a start lifetime of zero from dividing by zero.
        const float lifetime = std::max(1e-3f, particle.startLifetime);
        const float t = std::clamp(particle.age() / lifetime, 0.0f, 1.0f);
        const double angle = 137.508 * static_cast<double>(i) * std::numbers::pi / 180.0;
        // At size 1 a new particle stands 0.2 from the centre, a half-aged one at 0.85 and an
        // expiring one at 1.5.
        const double distance = size * (0.2 + 1.3 * t);
        particle.position = Vector3(static_cast<float>(centre.x + std::cos(angle) * distance),
                                    static_cast<float>(centre.y + std::sin(angle) * distance), centre.z);
    }
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const std::size_t count = std::min(out.size(), _particles.size());
    std::copy_n(_particles.begin(), count, out.begin());
    return static_cast<int>(count);
}

void ParticleSystem::SetParticles(std::span<const Particle> in, int count) {
    count = std::clamp(count, 0, std::min(static_cast<int>(in.size()), main.maxParticles));
    _particles.clear();
    for (int i = 0; i < count; ++i) {
        // Expired entries are dropped, so fewer than count particles may be kept.
        if (in[i].remainingLifetime <= 0.0f) {
            continue;
        }
        _particles.push_back(in[i]);
        _particles.back().placed = true;
    }
}

void ParticleSystem::Update() {
    Simulate(main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    // Ageing comes before emission: expired particles make room under the limit, and new ones
    // start with their full lifetime.
    for (auto& particle : _particles) {
        particle.remainingLifetime -= seconds;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.remainingLifetime <= 0.0f; });
    if (_emitting) {
        float left = seconds;
        while (left > 0.0f && _emitting) {
            // Steps are cut at the end of a cycle. With a duration of 1, a cycle time of 0.9 and
            // 0.3 seconds to go, the first step takes 0.1, a looping system bursts again, and the
            // second step takes the remaining 0.2.
            float step = std::min(left, main.duration - _cycleTime);
            // The carry saves fractions between calls: at 10 per second and steps of 0.016 it
            // grows by 0.16, so the seventh step emits one particle and keeps 0.12.
            _emitCarry += rateOverTime * step;
            int whole = static_cast<int>(_emitCarry);
            _emitCarry -= static_cast<float>(whole);
            Emit(whole);
            _cycleTime += step;
            left -= step;
            if (_cycleTime >= main.duration) {
                if (main.loop) {
                    _cycleTime = 0.0f;
                    Emit(burstCount);
                } else {
                    _emitting = false;
                }
            }
            // With no duration the step is not positive and the time left would never shrink, so a
            // looping system would spin here forever.
            if (main.duration <= 0.0f) {
                break;
            }
        }
    }
    // Needed even after the calls in Emit, since a system that has stopped emitting still has
    // particles to move.
    Drift();
}

} // namespace Platform
