#pragma once

#include "Platform/Render/Renderer.h"
#include "Platform/Scene/Cloneable.h"

namespace Platform {

// Draws the particles of the ParticleSystem on the same object, with its material (a shard effect's
// texture, say). Data only, like the other renderers.
class ParticleSystemRenderer : public Cloneable<ParticleSystemRenderer, Renderer> {
public:
    ParticleSystemRenderer() = default;
};

} // namespace Platform
