/*
 * Pulls the live particles of one emitter toward this object's position and takes out those that
 * arrive. Update picks the emitter's clock and hands the step to Attract, which copies the
 * particles into a reused buffer, moves them, packs the survivors at its front and writes them
 * back. The arrival events come last, after the emitter has its new list.
 */
#include "Platform/UI/ParticleAttractor.h"

#include "Platform/Loop/Time.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

void ParticleAttractor::Update() {
    const auto system = _system.lock();
    if (!system) {
        return;
    }
    Attract(system->main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleAttractor::Attract(float seconds) {
    const auto system = _system.lock();
    if (!system || seconds <= 0.0f || system->particleCount() == 0) {
        return;
    }
    _buffer.resize(static_cast<std::size_t>(system->particleCount()));
    const int count = system->GetParticles(_buffer);
    const Vector3 target = transform().position();
    int kept = 0;
    int arrived = 0;
    for (int i = 0; i < count; ++i) {
        // Works on a copy because the same buffer is being packed: kept never passes i, so no
        // unread particle is overwritten.
        Particle particle = _buffer[static_cast<std::size_t>(i)];
        const float lifetime = std::max(particle.startLifetime, 1e-6f);
        if (particle.age() / lifetime < delayRate) {
            _buffer[static_cast<std::size_t>(kept++)] = particle;
            continue;
        }
        const Vector3 gap = target - particle.position;
        const float left = particle.remainingLifetime;
        // Enough to arrive by the end of its life, and at least the eased pull.
        float share = left > seconds ? seconds / left : 1.0f;
        if (movement == Movement::Smooth) {
            // The exponential makes the pull independent of frame rate: two half steps leave the
            // same gap as one whole step.
            share = std::max(share, 1.0f - std::exp(-maxSpeed * seconds));
        } else {
            const float distance = gap.magnitude();
            share = std::max(share, distance > 0.0f ? std::min(1.0f, maxSpeed * seconds / distance) : 1.0f);
        }
        particle.position = particle.position + gap * std::min(share, 1.0f);
        if ((target - particle.position).magnitude() <= destinationRadius || left <= seconds) {
            ++arrived;
            continue;
        }
        _buffer[static_cast<std::size_t>(kept++)] = particle;
    }
    system->SetParticles(_buffer, kept);
    for (int i = 0; i < arrived; ++i) {
        // Counted before the event, so a handler reading attractedCount sees its own particle
        // included.
        ++_attracted;
        _onAttracted.Invoke();
    }
}

} // namespace Platform::UI
