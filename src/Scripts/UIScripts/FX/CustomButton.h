#pragma once

#include "Core/Managers/Audio/AudioTypeId.h"
#include "Platform/Runtime/Color.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/UI/Button.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
class TweenAnimation;
namespace UI {
class Graphic;
class Image;
class Text;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::UI {

// The authored press animation of the button template: a punch of the scale, quick enough for repeated
// taps.
struct CustomButtonPressAnimation {
    float punch = -0.12f; // of the scale, on x and y
    float duration = 0.2f;
    int vibrato = 6;
    float elasticity = 0.6f;
};

// The button every screen and popup uses: on top of the engine button it keeps its label (a text per
// state) and the colours of its texts and images in line with whether it is enabled, and on each click
// plays its press animation, the click sound and a haptic pulse and can send a click analytics event.
// It reads the selection state each frame (no bus traffic); the bus is used only on a click.
//
// Owned by its scene object; the texts, images and animation are observed weakly. Main thread only.
class CustomButton : public Platform::Cloneable<CustomButton, Platform::UI::Button> {
public:
    CustomButton() = default;

    // --- set on the template
    std::weak_ptr<Platform::UI::Text> _mainText;
    std::string _enabledText;
    std::string _disabledText;
    std::vector<std::weak_ptr<Platform::UI::Text>> _additionalTexts;
    std::vector<std::weak_ptr<Platform::UI::Graphic>> _images;
    std::weak_ptr<Platform::TweenAnimation> _buttonPressAnimation;
    VIDazedize::Settings::Audio::AudioTypeId _audioTypeId =
        VIDazedize::Settings::Audio::AudioTypeId::SFX_ButtonPress;
    bool _playHaptic = true;
    std::string _analyticEvent;

    static constexpr Platform::Color DefaultDisabledColor{0.65f, 0.65f, 0.65f, 1.0f};
    static constexpr float HapticAmplitude = 0.25f;
    static constexpr float HapticFrequency = 1.0f;

    // Sets the engine flag and greys or restores the colours at once; the label follows next frame.
    void Interactable(bool interactable);
    // The keyboard's or controller's submit: the click, then the pressed look for the press animation's
    // length (or the colour fade, whichever is longer) of unscaled time.
    void OnSubmit();

    const Platform::Color& OriginalMainTextColor() const noexcept { return _originalMainTextColor; }
    const Platform::Color& DisabledColor() const noexcept { return _disabledColor; }
    bool ButtonEnabledCheck() const noexcept { return _buttonEnabledCheck; }
    bool ButtonDisabledCheck() const noexcept { return _buttonDisabledCheck; }

    std::string TypeName() const override { return "ZiBPlatform.UI.CustomButton"; }

    // Template "CustomButton": a rounded plate with its label, the press animation a short punch of the
    // plate's scale (DefaultPressAnimation).
    static constexpr const char* TemplateKey = "CustomButton";
    static void RegisterTemplate();
    // Makes the object, which holds the plate and the label, a CustomButton with the default press
    // animation.
    static std::shared_ptr<CustomButton> Attach(Platform::SceneObject& object,
                                                const std::shared_ptr<Platform::UI::Image>& plate,
                                                const std::shared_ptr<Platform::UI::Text>& label);

    static constexpr CustomButtonPressAnimation DefaultPressAnimation{};

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // Colours are captured again by the copy; its listeners are its own.
    void AfterClone(const Platform::CloneMap& map) override;

private:
    void InitializeColors();
    void AddClickListeners();
    void ApplyEnabled();
    void ApplyDisabled();
    void ApplyColors(bool enabled);
    void SendAnalytics();
    void PlayPressAnimation();
    void PlaySound();
    void PlayHaptic();
    float PressedSeconds() const;

    Platform::Color _originalMainTextColor = Platform::Color::white();
    Platform::Color _disabledColor = DefaultDisabledColor;
    std::vector<Platform::Color> _originalAddtnlTextColors;
    std::vector<Platform::Color> _originalImageColors;
    bool _buttonEnabledCheck = false;
    bool _buttonDisabledCheck = false;
    bool _initialized = false;
    // Unscaled seconds left in the pressed look of a submit.
    float _submitPressedFor = 0.0f;
};

} // namespace ZiBPlatform::UI
