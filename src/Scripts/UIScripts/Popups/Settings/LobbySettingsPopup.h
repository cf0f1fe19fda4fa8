#pragma once

#include "Core/Managers/Audio/VolumeType.h"
#include "Core/Managers/UI/Elements/PopupBase.h"

#include <memory>

namespace Platform::UI {
class Button;
class Image;
class Slider;
} // namespace Platform::UI

namespace ZiBPlatform::UI::Popups {

// The lobby's settings ("LobbySettingsPopup"): the music and sound-effects sliders, the haptics switch and
// the profile, restore-purchases and customer-support buttons. It keeps no state: the volumes live in the
// audio manager, which each slider movement sets at once, and the haptics flag in the saved user record;
// closing saves that record, so all three are stored together. Main thread only.
class LobbySettingsPopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    static constexpr const char* TemplateKey = "LobbySettingsPopup";

    static void RegisterTemplate();

    const std::shared_ptr<Platform::UI::Button>& ProfileButton() const noexcept { return _profileButton; }
    const std::shared_ptr<Platform::UI::Button>& RestorePurchasesButton() const noexcept {
        return _restorePurchasesButton;
    }
    const std::shared_ptr<Platform::UI::Button>& SupportButton() const noexcept { return _supportButton; }
    const std::shared_ptr<Platform::UI::Slider>& MusicSlider() const noexcept { return _musicSlider; }
    const std::shared_ptr<Platform::UI::Slider>& EffectsSlider() const noexcept { return _effectsSlider; }
    const std::shared_ptr<Platform::UI::Slider>& HapticSlider() const noexcept { return _hapticSlider; }
    const std::shared_ptr<Platform::UI::Button>& HapticBtn() const noexcept { return _hapticBtn; }

    void Initialize(const Platform::ArgsPtr& args) override;
    void SetSharedOptions();
    void SetSlidersInitialVolume(VIDazedize::Managers::Audio::VolumeType vType,
                                 const std::shared_ptr<Platform::UI::Slider>& slider);
    void VolumeSliderChanged(const std::shared_ptr<Platform::UI::Slider>& slider, float value);
    void ChangeHapticValue();
    void UserProfileButtonPressed();
    void RestorePurchasesButtonPressed();
    void CustomerSupportButtonPressed();
    // The popup's close, then the save of the volumes with the whole saved record.
    void CloseUIElement() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnMusicChanged(float value);
    void OnEffectsChanged(float value);

    std::shared_ptr<Platform::UI::Button> _profileButton;
    std::shared_ptr<Platform::UI::Button> _restorePurchasesButton;
    std::shared_ptr<Platform::UI::Button> _supportButton;
    std::shared_ptr<Platform::UI::Slider> _musicSlider;
    std::shared_ptr<Platform::UI::Slider> _effectsSlider;
    // The haptics switch's display: 1 on, 0 off.
    std::shared_ptr<Platform::UI::Slider> _hapticSlider;
    std::shared_ptr<Platform::UI::Button> _hapticBtn;
    // Decoration only.
    std::shared_ptr<Platform::UI::Image> _musicIcon;
    std::shared_ptr<Platform::UI::Image> _effectsIcon;
};

} // namespace ZiBPlatform::UI::Popups
