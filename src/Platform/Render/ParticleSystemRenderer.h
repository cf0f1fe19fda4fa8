#pragma once

#include "Platform/Render/Renderer.h"
#include "Platform/Scene/Cloneable.h"

#include <string>
#include <utility>

namespace Platform {

// Draws the particles of the ParticleSystem on the same object, with its material (a shard effect's
// texture, say). With a sprite, each particle is that picture, its start size across, rather than a soft
// dot. Data only, like the other renderers.
class ParticleSystemRenderer : public Cloneable<ParticleSystemRenderer, Renderer> {
public:
    ParticleSystemRenderer() = default;

    const std::string& sprite() const noexcept { return _sprite; }
    void SetSprite(std::string key) { _sprite = std::move(key); }

private:
    std::string _sprite;
};

} // namespace Platform
