/*
 * Builds the lobby's settings panel in code and ties its controls to the managers behind the event
 * bus. Opening it runs Initialize, where SetSharedOptions asks for the current volumes and the
 * haptics flag, puts them on the sliders silently and only then listens for changes. From there
 * each slider movement or button press goes out as a bus event, except the haptics flag, which is
 * written straight into the saved user record. Closing triggers the save. The three plain buttons
 * are connected in Awake, the sliders and the haptics button in SetSharedOptions.
 */
#include "Scripts/UIScripts/Popups/Settings/LobbySettingsPopup.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Settings/UserDataSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Loop/Application.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Slider.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/Popups/ControlsLayout.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Profile/ProfilePopupDTO.h"

namespace ZiBPlatform::UI::Popups {

using Events::ZiBPlatformEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::Audio::VolumeType;
using VIDazedize::Managers::Authentication::User;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using VIDazedize::Utils::CustomLogger;

namespace {

// Hands out a shared pointer to the record, so a write to HE through it changes the record in
// place. The answer may be null, and both callers check for that.
std::shared_ptr<PersistentUserDataDTO> SavedRecord() {
    return EventManager::Instance().Request<std::shared_ptr<PersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
}

} // namespace

void LobbySettingsPopup::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        PopupLayout::MakePopupRoot(root);
        auto popup = root->AddComponent<LobbySettingsPopup>();
        // The three button rows stand 160 apart (-90, -250, -410) and are 130 tall, which leaves a
        // gap of 30. A new row, or a taller button, has to keep to that step.
        const Platform::Vector2 size(900.0f, 1300.0f);
        const Platform::Vector2 buttonSize(620.0f, 130.0f);
        const Platform::Vector2 sliderSize(520.0f, 44.0f);
        auto panel = PopupLayout::AddPanel(root, "Panel", size);
        PopupLayout::AddText(panel, "Title", "Settings", PopupLayout::TitleFontSize, {0.0f, 540.0f},
                             {700.0f, 110.0f});
        popup->SetCloseBtn(PopupLayout::AddCloseButton(panel, size));

        // Makes a coloured square with a note sign on it and returns the square's image. Each call
        // passes the same y as the slider made after it (380 for music, 230 for effects), so the
        // two must be moved together. The image is no raycast target, so it takes no taps.
        auto icon = [&](const char* name, const char* caption, float y) {
            auto rect = PopupLayout::AddRect(panel, name, {-340.0f, y}, {110.0f, 110.0f});
            auto image = rect->AddComponent<Platform::UI::Image>();
            image->SetColor(ControlsLayout::TrackColor);
            image->SetRaycastTarget(false);
            PopupLayout::AddText(rect, "Caption", caption, PopupLayout::BodyFontSize,
                                 Platform::Vector2::zero(), {110.0f, 110.0f});
            return image;
        };
        popup->_musicIcon = icon("MusicIcon", "\u266B", 380.0f);
        popup->_musicSlider = ControlsLayout::AddSlider(panel, "MusicSlider", {80.0f, 380.0f}, sliderSize);
        popup->_effectsIcon = icon("EffectsIcon", "\u266A", 230.0f);
        popup->_effectsSlider =
            ControlsLayout::AddSlider(panel, "EffectsSlider", {80.0f, 230.0f}, sliderSize);

        PopupLayout::AddText(panel, "HapticLabel", "Vibration", PopupLayout::BodyFontSize, {-150.0f, 80.0f},
                             {400.0f, 100.0f});
        // The switch: a two-notch track that shows the state, under a button that flips it.
        popup->_hapticSlider =
            ControlsLayout::AddSlider(panel, "HapticSlider", {230.0f, 80.0f}, {160.0f, 64.0f});
        // The player can't drag this track; it moves only when the code sets its value after
        // reading or flipping the flag.
        popup->_hapticSlider->SetInteractable(false);
        // The colour's last component, alpha, is 0, so the track shows through the button. Both
        // share one position, and at 200 by 100 the button reaches 20 units past the 160 by 64
        // track at each side and 18 above and below, which makes it easier to hit.
        popup->_hapticBtn = PopupLayout::AddButton(panel, "HapticBtn", "", {230.0f, 80.0f}, {200.0f, 100.0f},
                                                   {1.0f, 1.0f, 1.0f, 0.0f});

        popup->_profileButton = PopupLayout::AddButton(panel, "ProfileButton", "Profile", {0.0f, -90.0f},
                                                       buttonSize, PopupLayout::ButtonColor);
        popup->_restorePurchasesButton =
            PopupLayout::AddButton(panel, "RestorePurchasesButton", "Restore purchases", {0.0f, -250.0f},
                                   buttonSize, {0.25f, 0.45f, 0.85f, 1.0f});
        popup->_supportButton =
            PopupLayout::AddButton(panel, "SupportButton", "Customer support", {0.0f, -410.0f}, buttonSize,
                                   {0.25f, 0.45f, 0.85f, 1.0f});
    });
}

// Connects only the buttons whose listeners never need renewing. The sliders and the haptics
// button are left to SetSharedOptions, which may run again and so clears their listeners first;
// adding them here too would be undone there.
void LobbySettingsPopup::Awake() {
    PopupBase::Awake();
    using Listener = Platform::UI::UIEvent<>::Listener;
    if (_profileButton) {
        _profileButton->onClick().AddListener(
            Listener::Bind(this, &LobbySettingsPopup::UserProfileButtonPressed));
    }
    if (_restorePurchasesButton) {
        _restorePurchasesButton->onClick().AddListener(
            Listener::Bind(this, &LobbySettingsPopup::RestorePurchasesButtonPressed));
    }
    if (_supportButton) {
        _supportButton->onClick().AddListener(
            Listener::Bind(this, &LobbySettingsPopup::CustomerSupportButtonPressed));
    }
}

void LobbySettingsPopup::OnDestroy() {
    // Covers the listeners from Awake and from SetSharedOptions alike, since they are bound to
    // this object and must not outlast it. The loop goes over addresses, so no shared pointer is
    // copied. A button that gets a listener later belongs in this list.
    for (const auto* button : {&_profileButton, &_restorePurchasesButton, &_supportButton, &_hapticBtn}) {
        if (*button) {
            (*button)->onClick().RemoveAllListeners();
        }
    }
    // The haptics slider is left out because nothing listens to it.
    for (const auto* slider : {&_musicSlider, &_effectsSlider}) {
        if (*slider) {
            (*slider)->onValueChanged().RemoveAllListeners();
        }
    }
    PopupBase::OnDestroy();
}

void LobbySettingsPopup::Initialize(const Platform::ArgsPtr& args) {
    PopupBase::Initialize(args);
    SetSharedOptions();
    EventManager::Instance().Trigger(
        CoreEvents::Analytics::Trigger_AnalyticEvent,
        std::string(VIDazedize::Events::CoreAnalyticEvents::Settings::SettingsOpened));
    if (_restorePurchasesButton) {
        // Only Apple's stores leave restoring earlier purchases to the player (and the editor shows it).
        auto* app = Platform::Application::TryCurrent();
        // With no current application the button is hidden. An iPhone player or the editor gives
        // true, an Android player gives false.
        const bool shown =
            app && (app->isEditor() || app->platform() == Platform::RuntimePlatform::IPhonePlayer ||
                    app->platform() == Platform::RuntimePlatform::OSXPlayer);
        // Set in both cases, so the result doesn't depend on whether the button was on or off
        // before.
        _restorePurchasesButton->gameObject().SetActive(shown);
    }
}

// Can be called again at any time to bring the controls back in line with the stored values. Each
// listener is removed before it is added, so one stays attached however often this runs; without
// the removal, two calls would make one slider movement set the volume twice.
void LobbySettingsPopup::SetSharedOptions() {
    using FloatListener = Platform::UI::UIEvent<float>::Listener;
    SetSlidersInitialVolume(VolumeType::Music, _musicSlider);
    SetSlidersInitialVolume(VolumeType::SFX, _effectsSlider);
    if (_musicSlider) {
        _musicSlider->onValueChanged().RemoveAllListeners();
        _musicSlider->onValueChanged().AddListener(
            FloatListener::Bind(this, &LobbySettingsPopup::OnMusicChanged));
    }
    if (_effectsSlider) {
        _effectsSlider->onValueChanged().RemoveAllListeners();
        _effectsSlider->onValueChanged().AddListener(
            FloatListener::Bind(this, &LobbySettingsPopup::OnEffectsChanged));
    }
    if (_hapticSlider) {
        const auto record = SavedRecord();
        // The condition groups as (no record, or HE set), so a missing record shows as on: null
        // gives 1, HE true gives 1, HE false gives 0.
        _hapticSlider->SetValueWithoutNotify(!record || record->HE ? 1.0f : 0.0f);
    }
    if (_hapticBtn) {
        _hapticBtn->onClick().RemoveAllListeners();
        _hapticBtn->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &LobbySettingsPopup::ChangeHapticValue));
    }
}

void LobbySettingsPopup::SetSlidersInitialVolume(VolumeType vType,
                                                 const std::shared_ptr<Platform::UI::Slider>& slider) {
    if (!slider) {
        return;
    }
    // Without notice: opening the popup leaves the volumes as they are.
    slider->SetValueWithoutNotify(
        EventManager::Instance().Request<float>(CoreEvents::Audio::Request_AudioVolume, vType));
}

void LobbySettingsPopup::OnMusicChanged(float value) {
    VolumeSliderChanged(_musicSlider, value);
}

void LobbySettingsPopup::OnEffectsChanged(float value) {
    VolumeSliderChanged(_effectsSlider, value);
}

// Tells the channel by comparing the slider with _musicSlider; any other slider counts as sound
// effects. A third volume slider would need its own case here.
void LobbySettingsPopup::VolumeSliderChanged(const std::shared_ptr<Platform::UI::Slider>& slider,
                                             float value) {
    EventManager::Instance().Trigger(CoreEvents::Audio::Trigger_SetAudioVolume,
                                     slider == _musicSlider ? VolumeType::Music : VolumeType::SFX, value);
}

void LobbySettingsPopup::ChangeHapticValue() {
    const auto record = SavedRecord();
    // Without the record there is nowhere to keep the flag, so neither the flag nor the display
    // changes.
    if (!record) {
        CustomLogger::LogError(this, "The haptics switch needs the saved user record.");
        return;
    }
    // Flips the flag first, so that the display and the feedback event below both follow the new
    // state. Nothing is stored at this point; that comes with the save on closing.
    record->HE = !record->HE;
    if (_hapticSlider) {
        _hapticSlider->SetValueWithoutNotify(record->HE ? 1.0f : 0.0f);
    }
    // The haptics manager plays it only while haptics are on: switching on confirms, switching off is silent.
    EventManager::Instance().Trigger(CoreEvents::Haptic::Trigger_HapticFeedback, 0.6f, 1.0f);
}

// Collects what the profile popup needs before opening it. The settings and the logged-in user
// must both be there; if either is missing, the press is logged and no popup is pushed.
void LobbySettingsPopup::UserProfileButtonPressed() {
    auto& bus = EventManager::Instance();
    const auto settings = bus.Request<std::shared_ptr<VIDazedize::Settings::UserDataSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetUserDataSettings);
    if (!settings) {
        CustomLogger::LogError(this, "UserDataSettings is null");
        return;
    }
    const auto user = bus.Request<std::shared_ptr<User>>(CoreEvents::Authentication::Request_LoggedUser);
    if (!user) {
        CustomLogger::LogError(this, "LoggedUser is null");
        return;
    }
    auto dto = std::make_shared<Profile::ProfilePopupDTO>();
    dto->PushThisOverCurrentElement = true;
    dto->User = user;
    dto->UserAvatarsCount = settings->UserAvatarsCount;
    dto->AvatarFrameColors = settings->UserFrameColors;
    dto->UserNameMaxLength = settings->UserNameMaxLength;
    // The name goes out as a std::string and the data as a pointer to the base DTO, so the
    // receiver of this event need not know the profile's own type.
    bus.Trigger(CoreEvents::UI::Trigger_PushPopup,
                std::string(VIDazedize::Core::GameGlobalsBase::PopupNames::ProfilePopup),
                std::static_pointer_cast<VIDazedize::UI::Managers::Popups::PopupBaseDTO>(dto));
}

void LobbySettingsPopup::RestorePurchasesButtonPressed() {
    EventManager::Instance().Trigger(CoreEvents::Payments::Trigger_RestorePurchases);
}

void LobbySettingsPopup::CustomerSupportButtonPressed() {
    EventManager::Instance().Trigger(ZiBPlatformEvents::SharedActions::Trigger_OpenCustomerSupport);
}

void LobbySettingsPopup::CloseUIElement() {
    // A second close, or one before Initialize, ends here, so the save is triggered once for each
    // real close. The volumes themselves were already set while the sliders moved.
    if (!IsInitialised()) {
        return;
    }
    PopupBase::CloseUIElement();
    EventManager::Instance().Trigger(CoreEvents::Audio::Trigger_SaveVolumeSettings);
}

} // namespace ZiBPlatform::UI::Popups
