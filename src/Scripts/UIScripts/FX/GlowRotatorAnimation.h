#pragma once

#include "Platform/Scene/Component.h"

#include <memory>

namespace Platform::UI {
class Gradient;
}

namespace ZiBPlatform::UI::FX {

// Turns the colour gradient on its object endlessly, from -180° to 180° once every _duration seconds. The
// tweens target this component's transform; disabling kills them, which ends the loop.
// Owned by its scene object; main thread only.
class GlowRotatorAnimation : public Platform::Component {
public:
    GlowRotatorAnimation() = default;

    // One turn; when it completes the next one starts.
    void Rotate();

    // --- set on the template
    float _duration = 1.0f;
    bool _animateOnStart = true;

    const std::shared_ptr<Platform::UI::Gradient>& gradient() const noexcept { return _gradient; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    std::shared_ptr<Platform::UI::Gradient> _gradient;
};

} // namespace ZiBPlatform::UI::FX
