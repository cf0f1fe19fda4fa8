#pragma once

#include "Platform/Render/ParticleSystem.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"
#include "Platform/UI/UIEvent.h"

#include <memory>
#include <vector>

namespace Platform::UI {

// Draws the particles of one emitter to this object: once a particle has lived `delayRate` of its
// lifetime it heads for the object's world position, closing at least `maxSpeed` of the remaining gap a
// second (eased), and never slower than it takes to arrive by the end of its life. A particle that
// arrives (within `destinationRadius`, or at its last frame) is taken out and `onAttracted` is raised
// once for it. Time is the emitter's (scaled, or unscaled when it says so). The emitter is held weakly;
// owned by its scene object; main thread only.
class ParticleAttractor : public Cloneable<ParticleAttractor, Component> {
public:
    enum class Movement { Linear, Smooth };

    float delayRate = 0.0f;
    float maxSpeed = 1.0f;
    float destinationRadius = 1.0f;
    Movement movement = Movement::Smooth;

    void SetParticleSystem(const std::shared_ptr<ParticleSystem>& system) { _system = system; }
    std::shared_ptr<ParticleSystem> particleSystem() const { return _system.lock(); }
    UIEvent<>& onAttracted() noexcept { return _onAttracted; }
    // Particles taken in since the object was made.
    int attractedCount() const noexcept { return _attracted; }

    // One step of the given seconds; Update runs it with the frame's time.
    void Attract(float seconds);

    std::string TypeName() const override { return "Platform.UI.ParticleAttractor"; }

protected:
    void Update() override;
    void AfterClone(const CloneMap& map) override {
        Component::AfterClone(map);
        map.Remap(_system);
        map.RemapEvent(_onAttracted, *this, "attracted");
        _buffer.clear();
        _attracted = 0;
    }

private:
    std::weak_ptr<ParticleSystem> _system;
    UIEvent<> _onAttracted;
    std::vector<Particle> _buffer;
    int _attracted = 0;
};

} // namespace Platform::UI
