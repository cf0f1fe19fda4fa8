#pragma once

#include "Core/Managers/Audio/AudioTypeId.h"
#include "Platform/Scene/Cloneable.h"

#include <memory>
#include <string>

namespace Platform::UI {
class Button;
} // namespace Platform::UI

namespace ZiBPlatform::Utils {

// Gives the button on its object a click sound and a haptic pulse while it is enabled. The sound and the
// haptic are set per button on the template. Owned by its scene object; the button is held weakly. Main
// thread only.
class ButtonAudio : public Platform::Cloneable<ButtonAudio> {
public:
    static constexpr float HapticAmplitude = 0.2f;
    static constexpr float HapticFrequency = 0.15f;

    // --- set on the template
    VIDazedize::Settings::Audio::AudioTypeId _audioTypeId =
        VIDazedize::Settings::Audio::AudioTypeId::SFX_ButtonPress;
    bool _playHaptic = true;

    std::string TypeName() const override { return "ZiBPlatform.Utils.ButtonAudio"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The copy finds its own button when it is enabled.
    void AfterClone(const Platform::CloneMap& map) override;

private:
    void PlaySound();
    void PlayHaptic();

    std::weak_ptr<Platform::UI::Button> _btn;
};

} // namespace ZiBPlatform::Utils
