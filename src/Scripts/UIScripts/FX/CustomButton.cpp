/*
 * Keeps a button's label and colours in step with whether it is enabled, and answers clicks with
 * animation, sound, haptics and analytics. Awake captures the enabled colours and binds the click
 * listeners; OnEnable and Update then choose between ApplyEnabled and ApplyDisabled, which paint
 * from those captured colours, so the capture has to come first. Two check flags record which look
 * was applied last, so Update repaints on a change of state rather than every frame. A submit
 * borrows the pointer path: it presses, simulates pointer down, and leaves Update to send the
 * matching pointer up.
 */
#include "Scripts/UIScripts/FX/CustomButton.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Loop/Time.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Tween/TweenAnimation.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

#include <algorithm>

namespace ZiBPlatform::UI {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Settings::Audio::AudioTypeId;
using Listener = Platform::UI::UIEvent<>::Listener;

// _initialized keeps a repeated Awake from binding the listeners twice, which would double the
// sound, haptic and analytics of a click. AfterClone resets it so that a copy runs this setup for
// itself.
void CustomButton::Awake() {
    Button::Awake();
    if (!_initialized) {
        InitializeColors();
        _initialized = true;
        AddClickListeners();
    }
}

void CustomButton::InitializeColors() {
    // A button disabled on the template shows the tinted colour now: its normal colour is the block's.
    const bool enabled = interactable();
    const Platform::Color normal = colors().normalColor;
    if (auto label = _mainText.lock()) {
        _originalMainTextColor = enabled ? label->color() : normal;
    }
    // Filled only while empty, so a later call cannot take greyed colours for the originals.
    if (!_additionalTexts.empty() && _originalAddtnlTextColors.empty()) {
        for (const auto& weak : _additionalTexts) {
            auto text = weak.lock();
            // An expired entry still pushes a colour, because ApplyColors pairs texts and colours
            // by index: with the second of three texts gone, the third still finds its own colour
            // at index 2.
            _originalAddtnlTextColors.push_back(text && enabled ? text->color() : normal);
        }
    }
    if (!_images.empty() && _originalImageColors.empty()) {
        for (const auto& weak : _images) {
            auto image = weak.lock();
            _originalImageColors.push_back(image && enabled ? image->color() : normal);
        }
    }
    _disabledColor =
        transition() == Platform::UI::Transition::ColorTint ? colors().disabledColor : DefaultDisabledColor;
}

void CustomButton::AddClickListeners() {
    // Decided once, here: an event name set after Awake adds no analytics listener.
    if (!_analyticEvent.empty()) {
        onClick().AddListener(Listener::Bind(this, &CustomButton::SendAnalytics));
    }
    onClick().AddListener(Listener::Bind(this, &CustomButton::PlayPressAnimation));
    onClick().AddListener(Listener::Bind(this, &CustomButton::PlaySound));
    onClick().AddListener(Listener::Bind(this, &CustomButton::PlayHaptic));
}

void CustomButton::OnEnable() {
    Button::OnEnable();
    if (interactable()) {
        ApplyEnabled();
    } else {
        ApplyDisabled();
    }
}

void CustomButton::Update() {
    // Counts down in unscaled time, so a paused game still releases the button. With 0.2 s left
    // and frames of 0.06 s, the fourth frame takes it below zero and sends the pointer up.
    if (_submitPressedFor > 0.0f) {
        _submitPressedFor -= Platform::Time::unscaledDeltaTime();
        if (_submitPressedFor <= 0.0f) {
            Platform::UI::PointerEventData data;
            OnPointerUp(data);
        }
    }
    // Only Disabled and Normal switch the look; in other states, such as pressed, the last applied
    // look stays until one of these two returns.
    const auto state = currentSelectionState();
    if (state == Platform::UI::SelectionState::Disabled && !_buttonDisabledCheck) {
        ApplyDisabled();
    } else if (state == Platform::UI::SelectionState::Normal && !_buttonEnabledCheck) {
        ApplyEnabled();
    }
}

// Leaves the check flags alone, so Update still notices the new state and swaps the label text.
void CustomButton::Interactable(bool value) {
    SetInteractable(value);
    ApplyColors(value);
}

void CustomButton::ApplyColors(bool enabled) {
    if (auto label = _mainText.lock()) {
        label->SetColor(enabled ? _originalMainTextColor : _disabledColor);
    }
    for (size_t i = 0; i < _additionalTexts.size(); ++i) {
        if (auto text = _additionalTexts[i].lock()) {
            // The bounds check covers texts added after the capture: they have no stored colour
            // and take _disabledColor.
            text->SetColor(enabled && i < _originalAddtnlTextColors.size() ? _originalAddtnlTextColors[i]
                                                                           : _disabledColor);
        }
    }
    for (size_t i = 0; i < _images.size(); ++i) {
        if (auto image = _images[i].lock()) {
            image->SetColor(enabled && i < _originalImageColors.size() ? _originalImageColors[i]
                                                                       : _disabledColor);
        }
    }
}

void CustomButton::ApplyEnabled() {
    // An empty text leaves the label as it is, so a label that has to switch both ways needs both
    // texts set.
    if (auto label = _mainText.lock(); label && !_enabledText.empty()) {
        label->SetText(_enabledText);
    }
    ApplyColors(true);
    _buttonEnabledCheck = true;
    _buttonDisabledCheck = false;
}

void CustomButton::ApplyDisabled() {
    if (auto label = _mainText.lock(); label && !_disabledText.empty()) {
        label->SetText(_disabledText);
    }
    ApplyColors(false);
    _buttonEnabledCheck = false;
    _buttonDisabledCheck = true;
}

void CustomButton::SendAnalytics() {
    EventManager::Instance().Trigger(
        CoreEvents::Analytics::Trigger_AnalyticEvent,
        std::string(VIDazedize::Events::CoreAnalyticEvents::General::ButtonClick),
        VIDazedize::Managers::Analytics::PropertyLogList{{"ButtonName", _analyticEvent}});
}

void CustomButton::PlayPressAnimation() {
    auto animation = _buttonPressAnimation.lock();
    if (!animation) {
        return;
    }
    // A click during a running punch starts no second one, so quick taps don't stack; sound and
    // haptic still play for it.
    if (const auto& tween = animation->GetTween(); tween && tween->IsPlaying()) {
        return;
    }
    if (auto tween = animation->CreateTween()) {
        tween->Restart();
    }
}

void CustomButton::PlaySound() {
    if (_audioTypeId == AudioTypeId::Null) {
        return;
    }
    EventManager::Instance().Trigger(CoreEvents::Audio::Trigger_AudioPlay, _audioTypeId);
}

void CustomButton::PlayHaptic() {
    if (!_playHaptic) {
        return;
    }
    EventManager::Instance().Trigger(CoreEvents::Haptic::Trigger_HapticFeedback, HapticAmplitude,
                                     HapticFrequency);
}

// A missing animation counts as 0, leaving the fade alone to decide. A 0.2 s punch with a 0.1 s
// fade gives 0.2 s.
float CustomButton::PressedSeconds() const {
    auto animation = _buttonPressAnimation.lock();
    return std::max(animation ? animation->duration : 0.0f, colors().fadeDuration);
}

void CustomButton::OnSubmit() {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    Press();
    // Checked again because the click's listeners may have disabled or hidden the button; the
    // pressed look must not start then.
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    Platform::UI::PointerEventData data;
    OnPointerDown(data);
    // A further submit during the countdown starts it afresh rather than adding to it.
    _submitPressedFor = PressedSeconds();
}

// Remaps the references to the copy's own parts. The colour lists must be emptied as well as
// _initialized reset, since InitializeColors skips a list that already has entries.
void CustomButton::AfterClone(const Platform::CloneMap& map) {
    Button::AfterClone(map);
    map.Remap(_mainText);
    for (auto& text : _additionalTexts) {
        map.Remap(text);
    }
    for (auto& image : _images) {
        map.Remap(image);
    }
    map.Remap(_buttonPressAnimation);
    _originalAddtnlTextColors.clear();
    _originalImageColors.clear();
    _initialized = false;
    _buttonEnabledCheck = false;
    _buttonDisabledCheck = false;
    _submitPressedFor = 0.0f;
}

std::shared_ptr<CustomButton> CustomButton::Attach(Platform::SceneObject& object,
                                                   const std::shared_ptr<Platform::UI::Image>& plate,
                                                   const std::shared_ptr<Platform::UI::Text>& label) {
    auto press = object.AddComponent<Platform::TweenAnimation>();
    press->animationType = Platform::TweenAnimationType::PunchScale;
    // The punch is an offset from the resting scale: -0.12 takes a scale of 1 down to about 0.88
    // on x and y, while z stays put.
    press->endValueV3 = Platform::Vector3(DefaultPressAnimation.punch, DefaultPressAnimation.punch, 0.0f);
    press->duration = DefaultPressAnimation.duration;
    press->vibrato = DefaultPressAnimation.vibrato;
    press->elasticity = DefaultPressAnimation.elasticity;
    // The click listener starts the tween, so it must not play by itself; the independent update
    // keeps it moving while game time is paused.
    press->autoPlay = false;
    press->isIndependentUpdate = true;
    auto button = object.AddComponent<CustomButton>();
    button->SetTargetGraphic(plate);
    button->_mainText = label;
    button->_images = {plate};
    button->_buttonPressAnimation = press;
    return button;
}

void CustomButton::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        root->AddComponent<Platform::UI::RectTransform>()->SetSizeDelta(Platform::Vector2(320.0f, 96.0f));
        auto plate = root->AddComponent<Platform::UI::Image>();
        plate->SetColor(Platform::Color(0.18f, 0.62f, 0.95f, 1.0f));
        auto labelObject = Platform::SceneObject::Create("Label", &root->transform());
        auto labelRect = labelObject->AddComponent<Platform::UI::RectTransform>();
        // Anchors from zero to one with a zero size delta stretch the label over the whole plate,
        // so it follows when the plate is resized.
        labelRect->SetAnchorMin(Platform::Vector2::zero());
        labelRect->SetAnchorMax(Platform::Vector2::one());
        labelRect->SetSizeDelta(Platform::Vector2::zero());
        auto label = labelObject->AddComponent<Platform::UI::Text>();
        Attach(*root, plate, label);
    });
}

} // namespace ZiBPlatform::UI
