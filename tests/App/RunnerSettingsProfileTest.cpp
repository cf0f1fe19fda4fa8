#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioManager.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Auth/UserInfoDTO.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Backend/AccountRoutes.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "RunnerGameFixture.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/Lobby/LobbyTopBar.h"
#include "Scripts/UIScripts/Popups/Settings/LobbySettingsPopup.h"
#include "Scripts/UIScripts/Profile/AvatarSelectScroller.h"
#include "Scripts/UIScripts/Profile/ProfilePopup.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Authentication::User;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using ZiBPlatform::UI::Popups::LobbySettingsPopup;
using ZiBPlatform::UI::Profile::ProfilePopup;

namespace {

// The runner's game in a returning player's lobby, over the stand-in, on the manual clock; the settings
// popup is opened the way the lobby's settings button asks for it, and everything else is touched through
// the UI hit test.
class RunnerSettingsProfileTest : public RunnerTests::RunnerGameFixture {
protected:
    // The top bar's timings are UTC times, which move with the manual clock here.
    void SetUp() override {
        RunnerGameFixture::SetUp();
        DatesFollowTheLoop();
    }
    // Starts the game twice, so that the second start finds what the first one stored, then takes
    // the daily reward so that it does not cover the lobby. An ASSERT in a helper leaves only the
    // helper, which is why the tests wrap this call in ASSERT_NO_FATAL_FAILURE.
    void BootIntoTheLobby() {
        game->LoadMainScene(App());
        ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
        Restart();
        ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
        // Being booted does not yet mean being in the lobby. The list holds the states in the
        // order entered, so its last entry is the current one, and it is checked for being empty
        // before back() is called.
        ASSERT_TRUE(RunUntil([this] {
            const auto& states = game->Report().statesEntered;
            return !states.empty() && states.back() == "LobbyState";
        })) << Log().Dump();
        RunFrames(10);
        ASSERT_TRUE(ClaimTheDaysLoginReward()) << Log().Dump();
    }
    // A tap on the top bar's settings button.
    std::shared_ptr<LobbySettingsPopup> OpenSettings() {
        // The claimed day's balance header keeps the bar out of reach for its few seconds.
        auto topBar = Showing<ZiBPlatform::UI::Lobby::LobbyTopBar>();
        // The order of the conditions matters: the pointer is checked before the lambda
        // dereferences it, and the tap is made only once the button accepts it. EXPECT is used
        // because ASSERT cannot return from a function that yields a value.
        EXPECT_TRUE(topBar && RunUntil([&] { return topBar->_settingsButton->IsInteractable(); }, 600) &&
                    TapOn(topBar->_settingsButton->gameObject()))
            << Log().Dump();
        EXPECT_TRUE(RunUntil([this] { return Showing<LobbySettingsPopup>() != nullptr; }, 600))
            << Log().Dump();
        RunFrames(30);
        // This is null when the popup never showed, so callers assert the result before using it.
        return Showing<LobbySettingsPopup>();
    }
    // Asks the bus on every call and keeps no pointer, so a call after Restart gets the record of
    // the new start.
    std::shared_ptr<PersistentUserDataDTO> Record() {
        return Bus().Request<std::shared_ptr<PersistentUserDataDTO>>(
            CoreEvents::PersistentUserData::Request_GetPUDObject);
    }
    std::shared_ptr<User> LoggedUser() {
        return Bus().Request<std::shared_ptr<User>>(CoreEvents::Authentication::Request_LoggedUser);
    }
    // Any missing link on the way to the name gives an empty string, so a comparison fails with a
    // readable message instead of dereferencing null.
    std::string UserName() {
        auto user = LoggedUser();
        return user && user->UserInfo && user->UserInfo->Value()
                   ? user->UserInfo->Value()->UserName.value_or("")
                   : "";
    }
    // The music level the audio manager set on its mixer (the assets manager hands out the one it loaded).
    float MusicDecibels() {
        auto load = Bus().AsyncRequest(
            CoreEvents::Assets::Request_LoadAssetByKeyAsync,
            Platform::Args::Of(std::string(VIDazedize::Managers::Audio::AudioManager::MixerKey)));
        // The load completes while frames run, so the loop has to turn before the result can be
        // read.
        EXPECT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 120));
        std::shared_ptr<Platform::AudioMixer> mixer;
        float decibels = 0.0f;
        // Each condition guards the next: the result is read only after a successful load, and the
        // mixer is used only once it is known to be there. A failure is recorded and the test goes
        // on.
        if (!load.IsCompletedSuccessfully() || !load.Result().TryGet(mixer) || !mixer ||
            !mixer->GetFloat(VIDazedize::Managers::Audio::AudioManager::MusicVolumeParameter, decibels)) {
            ADD_FAILURE() << "no music level";
        }
        return decibels;
    }
    // A finger drag along the slider, from one fraction of its length to another, on its centre line.
    void Drag(const Platform::UI::Slider& slider, float from, float to) {
        // Brings the layout up to date first, so that the corners read next are where the slider
        // really is.
        Platform::UI::Canvas::ForceUpdateCanvases();
        auto corners = Platform::UI::RectTransform::Of(slider.gameObject())->GetWorldCorners();
        auto camera = Platform::Camera::main();
        auto at = [&](float fraction) {
            // Corners 0 and 2 are opposite ones, so the fraction runs between their x values and
            // the y is halfway. With x from 100 to 300, a fraction of 0.8 gives 260.
            const Platform::Vector3 world{corners[0].x + (corners[2].x - corners[0].x) * fraction,
                                          (corners[0].y + corners[2].y) / 2, corners[0].z};
            // Without a main camera the world position is used as the screen position.
            const auto screen = camera ? camera->WorldToScreenPoint(world) : world;
            return Platform::Vector2{screen.x, screen.y};
        };
        // Press, two moves and release each get a frame of their own, so the slider sees a drag
        // and not a single jump. From 0.5 to 0.01 the middle point is at 0.255.
        Platform::UI::UIInput::PointerDown(at(from));
        RunFrames(1);
        Platform::UI::UIInput::PointerMove(at((from + to) / 2));
        RunFrames(1);
        Platform::UI::UIInput::PointerMove(at(to));
        RunFrames(1);
        Platform::UI::UIInput::PointerUp(at(to));
        RunFrames(1);
    }
    // Opens the profile from the settings and types the name into its field, as the window's text input.
    std::shared_ptr<ProfilePopup> OpenProfileAndType(const std::shared_ptr<LobbySettingsPopup>& settings,
                                                     const std::string& name) {
        EXPECT_TRUE(TapOn(settings->ProfileButton()->gameObject()));
        EXPECT_TRUE(RunUntil([this] { return Showing<ProfilePopup>() != nullptr; }, 600)) << Log().Dump();
        auto profile = Showing<ProfilePopup>();
        if (!profile) {
            return nullptr;
        }
        RunFrames(30);
        EXPECT_TRUE(TapOn(profile->UsernameInputField()->gameObject()));
        EXPECT_TRUE(profile->UsernameInputField()->isFocused());
        // Backspace and typed text name no field and go to the one in focus, hence the focus check
        // before them. The old name is removed first, as the new text would otherwise be added to
        // it.
        while (!profile->UsernameInputField()->text().empty()) {
            Platform::UI::InputField::ReceiveBackspace();
        }
        Platform::UI::InputField::ReceiveText(name);
        return profile;
    }
};

} // namespace

// Separates what acts at once from what is stored later: volumes are heard during the drag but
// reach the record only when the popup closes.
TEST_F(RunnerSettingsProfileTest, TheSlidersSetTheVolumesAtOnceAndClosingStoresThemWithHaptics) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
    auto popup = OpenSettings();
    ASSERT_TRUE(popup);
    EXPECT_FLOAT_EQ(0.5f, popup->MusicSlider()->value()) << "the saved record's default";
    ASSERT_TRUE(Record()->HE);

    Drag(*popup->MusicSlider(), 0.5f, 0.01f);
    // The value comes from a pointer position, so it is compared with a tolerance, unlike the
    // exact default above.
    EXPECT_NEAR(0.01f, popup->MusicSlider()->value(), 1e-3f);
    EXPECT_FLOAT_EQ(-80.0f, MusicDecibels()) << "0.01 silences the music at once";
    Drag(*popup->EffectsSlider(), 0.5f, 0.8f);
    EXPECT_NEAR(0.8f,
                Bus().Request<float>(CoreEvents::Audio::Request_AudioVolume,
                                     VIDazedize::Managers::Audio::VolumeType::SFX),
                1e-3f);
    ASSERT_TRUE(TapOn(popup->HapticBtn()->gameObject()));
    EXPECT_FALSE(Record()->HE);
    EXPECT_FLOAT_EQ(0.0f, popup->HapticSlider()->value());
    EXPECT_FLOAT_EQ(0.5f, Record()->AMV) << "nothing stored before the close";

    ASSERT_TRUE(TapOn(popup->CloseBtn()->gameObject()));
    // The record is read only after the popup has gone, since closing is what stores the volumes.
    ASSERT_TRUE(RunUntil([this] { return Showing<LobbySettingsPopup>() == nullptr; }, 600));
    EXPECT_NEAR(0.01f, Record()->AMV, 1e-3f);
    EXPECT_NEAR(0.8f, Record()->ASXV, 1e-3f);
    EXPECT_FALSE(Record()->HE);

    // Stored in the file: a restart reads them back.
    Restart();
    // The popup belongs to the start before this one, so from here on only the record and the
    // mixer are asked. The level of -80 shows that the stored volume is applied without opening
    // the settings.
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    EXPECT_NEAR(0.01f, Record()->AMV, 1e-3f);
    EXPECT_NEAR(0.8f, Record()->ASXV, 1e-3f);
    EXPECT_FALSE(Record()->HE);
    EXPECT_FLOAT_EQ(-80.0f, MusicDecibels());
}

// Tries both sides of the length limit: 19 characters are stopped in the popup, 18 are sent. A
// refusal by the backend is then a separate case, which undoes a name that passed the local check.
TEST_F(RunnerSettingsProfileTest, TheProfileChecksTheNameSendsItWithoutThePasswordAndARejectionRestoresIt) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
    auto settings = OpenSettings();
    ASSERT_TRUE(settings);
    const std::string eighteen = "Eighteen_Letters18";
    ASSERT_EQ(18u, eighteen.size());
    auto profile = OpenProfileAndType(settings, eighteen + "x");
    ASSERT_TRUE(profile);

    ASSERT_TRUE(TapOn(profile->CloseBtn()->gameObject()));
    EXPECT_TRUE(profile->UsernameInputFieldErrorLabel()->gameObject().activeInHierarchy());
    EXPECT_EQ("Username cannot be longer than 18 characters",
              profile->UsernameInputFieldErrorLabel()->text());
    EXPECT_TRUE(Showing<ProfilePopup>()) << "a name of 19 keeps the popup open";
    // The tap on the close button took the focus from the field: a tap on it gives it back.
    ASSERT_TRUE(TapOn(profile->UsernameInputField()->gameObject()));
    // Removes the added "x", taking the name from 19 characters to 18. The error label goes away
    // with the edit itself, before another attempt to close.
    Platform::UI::InputField::ReceiveBackspace();
    EXPECT_FALSE(profile->UsernameInputFieldErrorLabel()->gameObject().activeInHierarchy());

    // Counted just before the close, so that requests made earlier do not matter and exactly one
    // more is expected.
    const int before = server.RequestCount(Platform::Backend::AccountRoutes::Profile);
    ASSERT_TRUE(TapOn(profile->CloseBtn()->gameObject()));
    ASSERT_TRUE(RunUntil([this] { return Showing<ProfilePopup>() == nullptr; }, 600));
    ASSERT_TRUE(RunUntil(
        [&] { return server.RequestCount(Platform::Backend::AccountRoutes::Profile) == before + 1; }, 600))
        << Log().Dump();
    // The count rises when the request reaches the server; these frames let the answer come back,
    // so the name is checked after it.
    RunFrames(20);
    EXPECT_EQ(eighteen, UserName()) << "accepted: the new name stays";
    const auto body =
        nlohmann::json::parse(server.LastRequestBody(Platform::Backend::AccountRoutes::Profile));
    EXPECT_EQ(eighteen, body.value("UserName", ""));
    EXPECT_TRUE(!body.contains("Password") || body["Password"].is_null())
        << "no password in a profile change";

    // The backend refuses the next change: the name goes back.
    server.Accounts().SetProfileRefused(true);
    ASSERT_TRUE(RunUntil([this] { return Showing<LobbySettingsPopup>() != nullptr; }, 600));
    profile = OpenProfileAndType(Showing<LobbySettingsPopup>(), "Mallory");
    ASSERT_TRUE(profile);
    ASSERT_TRUE(TapOn(profile->CloseBtn()->gameObject()));
    // A refused request is counted too, which makes this the second since the count was taken.
    ASSERT_TRUE(RunUntil(
        [&] { return server.RequestCount(Platform::Backend::AccountRoutes::Profile) == before + 2; }, 600));
    // The old name returns only with the backend's answer, so it is waited for.
    EXPECT_TRUE(RunUntil([&] { return UserName() == eighteen; }, 600)) << UserName() << "\n" << Log().Dump();
}

// The profile's avatars show on its first open, without a switch of tabs.
TEST_F(RunnerSettingsProfileTest, TheAvatarsTabShowsItsAvatarsOnTheFirstOpen) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
    auto settings = OpenSettings();
    ASSERT_TRUE(settings);
    ASSERT_TRUE(TapOn(settings->ProfileButton()->gameObject()));
    ASSERT_TRUE(RunUntil([this] { return Showing<ProfilePopup>() != nullptr; }, 600)) << Log().Dump();
    auto profile = Showing<ProfilePopup>();
    ASSERT_TRUE(profile->AvatarScroller());
    RunFrames(30);
    int avatars = 0;
    for (const auto& image : profile->AvatarScroller()
                                 ->gameObject()
                                 .GetComponentsInChildren<VIDazedize::UI::Utils::CustomImage>()) {
        // Searching from position 0 only makes this a test for a prefix: "ProfileUserAvatar2"
        // counts, while a key with that text further in does not.
        avatars += image->AssetLookupKey.rfind("ProfileUserAvatar", 0) == 0 ? 1 : 0;
    }
    EXPECT_GE(avatars, 3) << "the tab opened on is filled";
}
