#pragma once

#include "Platform/Render/ParticleSystem.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"

#include <memory>
#include <string>

namespace Platform {
namespace UI {
class Text;

// A headline spelled in particles: Render writes the text, grows it in and throws a burst of sparks
// from it, a few per letter. The label and the emitter are children the template sets. Main thread only.
class ParticleText : public Cloneable<ParticleText> {
public:
    static constexpr float GrowSeconds = 0.4f;
    static constexpr int SparksPerLetter = 6;

    void Render(const std::string& text);
    const std::string& RenderedText() const noexcept { return _rendered; }

    // --- set on the template
    std::weak_ptr<Text> label;
    std::weak_ptr<ParticleSystem> sparks;

    std::string TypeName() const override { return "Platform.UI.ParticleText"; }

protected:
    void AfterClone(const CloneMap& map) override {
        Component::AfterClone(map);
        map.Remap(label);
        map.Remap(sparks);
    }

private:
    std::string _rendered;
};

} // namespace UI
} // namespace Platform
