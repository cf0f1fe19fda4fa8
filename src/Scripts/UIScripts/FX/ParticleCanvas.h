#pragma once

#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Scene/Component.h"

#include <string>

namespace ZiBPlatform {

// Marks the canvas the currency fly-up particles are drawn on: while it exists it answers
// "PlatformEvents.Particles.Request_ParticleCanvas" with its transform (the canvas made last answers).
// Owned by its scene object; main thread only.
class ParticleCanvas : public Platform::Component {
public:
    std::string TypeName() const override { return "ZiBPlatform.ParticleCanvas"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Platform::Value AnswerTransform(const Platform::ArgsPtr& args);
    bool _registered = false;
};

} // namespace ZiBPlatform
