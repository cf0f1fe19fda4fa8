#include "Platform/Render/ParticleSystem.h"

#include "Platform/Loop/Time.h"

#include <algorithm>

namespace Platform {

void ParticleSystem::Awake() {
    if (main.playOnAwake) {
        Play();
    }
}

void ParticleSystem::Play() {
    if (_emitting) {
        return;
    }
    _emitting = true;
    _cycleTime = 0.0f;
    _emitCarry = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
    _emitting = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
        Clear();
    }
}

void ParticleSystem::Clear() {
    _ages.clear();
}

void ParticleSystem::Emit(int count) {
    int room = main.maxParticles - particleCount();
    for (int i = 0; i < std::min(count, room); ++i) {
        _ages.push_back(0.0f);
    }
}

void ParticleSystem::Update() {
    Simulate(main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    for (auto& age : _ages) {
        age += seconds;
    }
    std::erase_if(_ages, [this](float age) { return age >= main.startLifetime; });
    if (!_emitting) {
        return;
    }
    float left = seconds;
    while (left > 0.0f && _emitting) {
        float step = std::min(left, main.duration - _cycleTime);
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
        if (main.duration <= 0.0f) {
            break;
        }
    }
}

} // namespace Platform
