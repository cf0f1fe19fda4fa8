#include "Scripts/UIScripts/Popups/Settings/LobbySettingsPopup.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/VolumeType.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Settings/UserDataSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/UIInput.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/Profile/ProfilePopupDTO.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventKey;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Audio::VolumeType;
using VIDazedize::Managers::Authentication::User;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::UI::Popups::LobbySettingsPopup;

// The popup from its template over a bus that answers as the audio manager, the saved record, the settings
// and the login would, recording what the popup fires.
class LobbySettingsPopupTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        Bus().ResetForTests();
        LobbySettingsPopup::RegisterTemplate();
        volumes[VolumeType::Music] = 0.3f;
        volumes[VolumeType::SFX] = 0.7f;
        Answer(CoreEvents::Audio::Request_AudioVolume, [this](const Platform::ArgsPtr& args) {
            return Platform::Value(volumes[Extensions::GetNextArgAndDispose<VolumeType>(args)]);
        });
        Answer(CoreEvents::PersistentUserData::Request_GetPUDObject,
               [this](const Platform::ArgsPtr&) { return Platform::Value(record); });
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetUserDataSettings,
               [this](const Platform::ArgsPtr&) { return Platform::Value(settings); });
        Answer(CoreEvents::Authentication::Request_LoggedUser,
               [this](const Platform::ArgsPtr&) { return Platform::Value(user); });
        for (EventKey key :
             {CoreEvents::Audio::Trigger_SetAudioVolume, CoreEvents::Audio::Trigger_SaveVolumeSettings,
              CoreEvents::Haptic::Trigger_HapticFeedback, CoreEvents::UI::Trigger_PushPopup,
              CoreEvents::Analytics::Trigger_AnalyticEvent, CoreEvents::Payments::Trigger_RestorePurchases,
              ZiBPlatform::Events::ZiBPlatformEvents::SharedActions::Trigger_OpenCustomerSupport}) {
            const std::string name(key.Text());
            Bus().AddEventListener(key, EventListener([this, name](const Platform::ArgsPtr& args) {
                                       fired.push_back({name, args});
                                   }));
        }
    }
    void TearDown() override {
        if (root && !root->IsDestroyed()) {
            Platform::DestroyImmediate(root);
        }
        Platform::Templates::Unregister(LobbySettingsPopup::TemplateKey);
        Platform::UI::LayoutRebuilder::Reset();
        Platform::UI::UIInput::ResetPointer();
        Bus().ResetForTests();
        LoopFixture::TearDown();
    }

    static EventManager& Bus() { return EventManager::Instance(); }
    void Answer(EventKey key, std::function<Platform::Value(const Platform::ArgsPtr&)> answer) {
        Bus().SetRequestListener(key, RequestHandler([answer](const Platform::ArgsPtr& args) {
                                     auto value = answer(args);
                                     if (args) {
                                         args->ReleaseCursor();
                                     }
                                     return value;
                                 }));
    }
    struct Fired {
        std::string key;
        Platform::ArgsPtr args;
    };
    std::vector<const Fired*> All(EventKey key) const {
        std::vector<const Fired*> found;
        for (const auto& f : fired) {
            if (f.key == key.Text()) {
                found.push_back(&f);
            }
        }
        return found;
    }

    std::shared_ptr<LobbySettingsPopup> Open() {
        root = Platform::Templates::Instantiate(LobbySettingsPopup::TemplateKey);
        root->SetActive(true);
        auto popup = root->GetComponent<LobbySettingsPopup>();
        popup->Initialize(
            Platform::Args::Of(std::make_shared<VIDazedize::UI::Managers::Popups::PopupBaseDTO>()));
        Platform::UI::LayoutRebuilder::RebuildScene(App().ActiveScene());
        Platform::UI::Canvas::ForceUpdateCanvases();
        return popup;
    }
    // The screen point at a fraction of the way along the slider, on its centre line (the popup's canvas
    // is an overlay one: world units are screen pixels).
    static Platform::Vector2 Along(const std::shared_ptr<Platform::UI::Slider>& slider, float fraction) {
        auto corners = Platform::UI::RectTransform::Of(slider->gameObject())->GetWorldCorners();
        return {corners[0].x + (corners[2].x - corners[0].x) * fraction, (corners[0].y + corners[2].y) / 2};
    }
    static Platform::Vector2 Centre(const Platform::SceneObject& object) {
        auto corners = Platform::UI::RectTransform::Of(object)->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }

    std::map<VolumeType, float> volumes;
    std::shared_ptr<PersistentUserDataDTO> record = std::make_shared<PersistentUserDataDTO>();
    std::shared_ptr<VIDazedize::Settings::UserDataSettingsBase> settings =
        std::make_shared<VIDazedize::Settings::UserDataSettingsBase>();
    std::shared_ptr<User> user = std::make_shared<User>();
    std::vector<Fired> fired;
    std::shared_ptr<Platform::SceneObject> root;
};

} // namespace

TEST_F(LobbySettingsPopupTest, OpeningShowsTheVolumesAndHapticsChangesNothingAndHidesRestoreOnAndroid) {
    record->HE = false;
    auto popup = Open();
    EXPECT_FLOAT_EQ(0.3f, popup->MusicSlider()->value());
    EXPECT_FLOAT_EQ(0.7f, popup->EffectsSlider()->value());
    EXPECT_FLOAT_EQ(0.0f, popup->HapticSlider()->value());
    EXPECT_TRUE(All(CoreEvents::Audio::Trigger_SetAudioVolume).empty()) << "opening sets no volume";
    const auto analytics = All(CoreEvents::Analytics::Trigger_AnalyticEvent);
    ASSERT_EQ(1u, analytics.size());
    EXPECT_EQ("AnalyticsEvent.Settings.Settings_opened",
              Extensions::GetNextArg<std::string>(analytics[0]->args));
    EXPECT_EQ(1u, analytics[0]->args->Length()) << "no property list";
    EXPECT_FALSE(popup->RestorePurchasesButton()->gameObject().activeSelf());
}

TEST_F(LobbySettingsPopupTest, SlidersSetTheirVolumeOnEveryMoveAndClosingSavesOnceAfterTheClose) {
    auto popup = Open();
    using Platform::UI::UIInput;
    UIInput::PointerDown(Along(popup->MusicSlider(), 0.5f));
    UIInput::PointerMove(Along(popup->MusicSlider(), 0.01f));
    UIInput::PointerUp(Along(popup->MusicSlider(), 0.01f));
    UIInput::PointerDown(Along(popup->EffectsSlider(), 0.9f));
    UIInput::PointerUp(Along(popup->EffectsSlider(), 0.9f));
    const auto set = All(CoreEvents::Audio::Trigger_SetAudioVolume);
    ASSERT_EQ(3u, set.size());
    const std::vector<std::pair<VolumeType, float>> expected{
        {VolumeType::Music, 0.5f}, {VolumeType::Music, 0.01f}, {VolumeType::SFX, 0.9f}};
    for (std::size_t i = 0; i < set.size(); ++i) {
        EXPECT_EQ(expected[i].first, Extensions::GetNextArg<VolumeType>(set[i]->args)) << i;
        EXPECT_NEAR(expected[i].second, Extensions::GetNextArgAndDispose<float>(set[i]->args), 1e-4f) << i;
    }
    EXPECT_TRUE(All(CoreEvents::Audio::Trigger_SaveVolumeSettings).empty());

    Platform::UI::UIInput::Tap(Centre(popup->CloseBtn()->gameObject()));
    EXPECT_FALSE(popup->IsInitialised()) << "closed";
    EXPECT_EQ(1u, All(CoreEvents::Audio::Trigger_SaveVolumeSettings).size());
    popup->CloseUIElement();
    EXPECT_EQ(1u, All(CoreEvents::Audio::Trigger_SaveVolumeSettings).size())
        << "a second close saves nothing";
}

TEST_F(LobbySettingsPopupTest, TheHapticsSwitchFlipsTheRecordShowsItAtOnceAndAsksForOnePulse) {
    auto popup = Open();
    ASSERT_FLOAT_EQ(1.0f, popup->HapticSlider()->value());
    for (const bool expected : {false, true}) {
        Platform::UI::UIInput::Tap(Centre(popup->HapticBtn()->gameObject()));
        EXPECT_EQ(expected, record->HE);
        EXPECT_FLOAT_EQ(expected ? 1.0f : 0.0f, popup->HapticSlider()->value());
    }
    const auto pulses = All(CoreEvents::Haptic::Trigger_HapticFeedback);
    ASSERT_EQ(2u, pulses.size()) << "the haptics manager plays it only while haptics are on";
    EXPECT_FLOAT_EQ(0.6f, Extensions::GetNextArg<float>(pulses[1]->args));
    EXPECT_FLOAT_EQ(1.0f, Extensions::GetNextArgAndDispose<float>(pulses[1]->args));
}

TEST_F(LobbySettingsPopupTest, TheProfileButtonPushesTheProfileWithTheSettingsOrLogsWhatIsMissing) {
    auto popup = Open();
    struct Case {
        bool settings;
        bool user;
        const char* error;
    };
    const auto keepSettings = settings;
    const auto keepUser = user;
    for (const Case c :
         {Case{false, true, "UserDataSettings is null"}, Case{true, false, "LoggedUser is null"}}) {
        settings = c.settings ? keepSettings : nullptr;
        user = c.user ? keepUser : nullptr;
        popup->ProfileButton()->Press();
        EXPECT_TRUE(Log().Contains(Platform::LogType::Error, c.error)) << c.error;
        EXPECT_TRUE(All(CoreEvents::UI::Trigger_PushPopup).empty()) << c.error;
    }
    settings = keepSettings;
    user = keepUser;
    popup->ProfileButton()->Press();
    const auto pushed = All(CoreEvents::UI::Trigger_PushPopup);
    ASSERT_EQ(1u, pushed.size());
    EXPECT_EQ("ProfilePopup", Extensions::GetNextArg<std::string>(pushed[0]->args));
    auto dto = std::dynamic_pointer_cast<ZiBPlatform::UI::Profile::ProfilePopupDTO>(
        Extensions::GetNextArgAndDispose<std::shared_ptr<VIDazedize::UI::Managers::Popups::PopupBaseDTO>>(
            pushed[0]->args));
    ASSERT_TRUE(dto);
    EXPECT_TRUE(dto->PushThisOverCurrentElement);
    EXPECT_EQ(user, dto->User);
    EXPECT_EQ(6, dto->UserAvatarsCount);
    EXPECT_EQ(9u, dto->AvatarFrameColors.size());
    EXPECT_EQ(18, dto->UserNameMaxLength);

    popup->RestorePurchasesButton()->gameObject().SetActive(true);
    popup->RestorePurchasesButton()->Press();
    popup->SupportButton()->Press();
    EXPECT_EQ(1u, All(CoreEvents::Payments::Trigger_RestorePurchases).size());
    EXPECT_EQ(1u,
              All(ZiBPlatform::Events::ZiBPlatformEvents::SharedActions::Trigger_OpenCustomerSupport).size());
}

namespace {

struct RestoreCase {
    const char* name;
    Platform::RuntimePlatform platform;
    Platform::ApplicationInstallMode installMode;
    bool shown;
};

class LobbySettingsRestoreTest : public LobbySettingsPopupTest,
                                 public testing::WithParamInterface<RestoreCase> {
protected:
    Platform::ApplicationOptions Options() const override {
        Platform::ApplicationOptions options;
        options.platform = GetParam().platform;
        options.installMode = GetParam().installMode;
        return options;
    }
};

TEST_P(LobbySettingsRestoreTest, RestorePurchasesShowsOnlyInTheEditorAndOnApplesPlayers) {
    auto popup = Open();
    EXPECT_EQ(GetParam().shown, popup->RestorePurchasesButton()->gameObject().activeSelf());
}

using Platform::ApplicationInstallMode;
using Platform::RuntimePlatform;
INSTANTIATE_TEST_SUITE_P(
    Players, LobbySettingsRestoreTest,
    testing::Values(
        RestoreCase{"Android", RuntimePlatform::Android, ApplicationInstallMode::Store, false},
        RestoreCase{"Linux", RuntimePlatform::LinuxPlayer, ApplicationInstallMode::DeveloperBuild, false},
        RestoreCase{"iPhone", RuntimePlatform::IPhonePlayer, ApplicationInstallMode::Store, true},
        RestoreCase{"macOS", RuntimePlatform::OSXPlayer, ApplicationInstallMode::Store, true},
        RestoreCase{"Editor", RuntimePlatform::LinuxPlayer, ApplicationInstallMode::Editor, true}),
    [](const testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

} // namespace
