/*
 * Fills the lobby's widgets from answers requested over the event bus, and turns button presses
 * and bus events back into triggers. Initialize gathers level, theme, reward and league data in
 * one pass; later events rerun just the part they touch, such as the wheel or the background.
 * SetupBonusWheel stores the levels still needed for a spin, and a later press on the wheel reads
 * that count to choose between opening the wheel and showing the tooltip. Tweens that call back
 * into the screen use it as their target, so disabling or destroying it can stop them together.
 */
#include "Scripts/UIScripts/Screens/Lobby/LobbyScreen.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Settings/LeaguesSettingsBase.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Core/Settings/RewardsSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Loop/Time.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/Lobby/LobbyMapController.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"
#include "Scripts/UIScripts/UiUtils/Speedometer.h"
#include "Scripts/UIScripts/UiUtils/Tools.h"
#include "Scripts/UIScripts/UiUtils/TweenUtils.h"
#include "TGDataAccess/Models/Theme.h"

#include <fmt/format.h>

namespace ZiBPlatform::UI::Screens {

using Events::ZiBPlatformEvents;
using Utils::TweenUtils;
using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using Listener = Platform::UI::UIEvent<>::Listener;

namespace {

using VIDazedize::Managers::Bus;

using ZiBPlatform::UI::Utils::SetActiveIfPresent;

// A button that was not wired, or whose object is already destroyed, is skipped, so callers can
// pass a member without checking it first.
void SetButtonShown(const std::shared_ptr<Platform::UI::Button>& button, bool on) {
    if (button && !button->IsDestroyed()) {
        button->gameObject().SetActive(on);
    }
}

// Null stands both for a missing object and for one without a CanvasGroup, so callers need a
// single check.
std::shared_ptr<Platform::UI::CanvasGroup> GroupOf(const std::shared_ptr<Platform::SceneObject>& object) {
    return object ? object->GetComponent<Platform::UI::CanvasGroup>() : nullptr;
}

} // namespace

// `left` counts down while the text counts up: 3 left of 5 gives "2/5", and 0 left gives "5/5". A
// negative total is treated like 0.
std::string LobbyScreen::ProgressText(int left, int total) {
    if (total <= 0) {
        return "0/0";
    }
    return fmt::format("{0}/{1}", total - left, total);
}

// Both operands are cast before dividing, because integer division would turn 2 of 5 into 0
// instead of 0.4. The check on total also keeps the division away from zero.
float LobbyScreen::ProgressValue(int left, int total) noexcept {
    if (total <= 0) {
        return 0.0f;
    }
    return static_cast<float>(total - left) / static_cast<float>(total);
}

void LobbyScreen::RegisterEventDTOs() {
    ScreenBase::RegisterEventDTOs();
    // The key's text is copied into a std::string so that the list entry owns it. Entries are
    // appended, which keeps whatever the base call put in the list.
    auto add = [this](VIDazedize::Managers::EventKey key,
                      void (LobbyScreen::*method)(const Platform::ArgsPtr&)) {
        _eventHandlers.emplace_back(std::string(key.Text()), EventListener::Bind(this, method));
    };
    add(ZiBPlatformEvents::Theme::Trigger_ThemeLobbyImageHasChanged, &LobbyScreen::OnThemeImagesChanged);
    add(CoreEvents::Advertisements::Trigger_BlockStatusChanged, &LobbyScreen::OnBlockStatusChanged);
    add(CoreEvents::Advertisements::Trigger_BannerAdDisplayed, &LobbyScreen::OnBannerAdDisplayed);
    add(CoreEvents::Rewards::BonusWheel::Trigger_BonusWheelWasSpun, &LobbyScreen::OnBonusWheelSpun);
    add(CoreEvents::Rewards::DailyLogin::Trigger_DailyRewardClaimed, &LobbyScreen::OnDailyRewardClaimed);
}

void LobbyScreen::Awake() {
    ScreenBase::Awake();
    if (_multiplierBtn) {
        // Bound here rather than in OnEnable because OnDisable does not clear this button; adding
        // it on each showing would stack listeners, and one press would then trigger several
        // times.
        _multiplierBtn->onClick().AddListener(Listener::Bind(this, &LobbyScreen::OnMultiplierPressed));
    }
}

// The listeners added here pair with the RemoveAllListeners calls in OnDisable. Without that
// pairing a second showing would leave two listeners on Play, and one press would start the level
// twice.
void LobbyScreen::OnEnable() {
    ScreenBase::OnEnable();
    if (_playGameButton) {
        _playGameButton->onClick().AddListener(Listener::Bind(this, &LobbyScreen::OnPlayPressed));
    }
    if (_dailyLoginButton) {
        _dailyLoginButton->onClick().AddListener(Listener::Bind(this, &LobbyScreen::OnDailyLoginPressed));
    }
    if (_bonusWheelButton) {
        _bonusWheelButton->onClick().AddListener(Listener::Bind(this, &LobbyScreen::OnBonusWheelPressed));
    }
    if (_contentCanvasGroup) {
        // An unfinished fade is stopped first so that two tweens don't drive the same alpha. The
        // target is the group and not the screen, so Kill(this) in OnDisable leaves this fade
        // alone and OnDestroy has to kill it by the group.
        Platform::Tweens::Kill(_contentCanvasGroup.get());
        TweenUtils::FadeGroup(_contentCanvasGroup, 1.0f, ContentFadeSeconds, _contentCanvasGroup.get());
    }
    Bus().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                  std::string(CoreAnalyticEvents::InitialAppLoad::LobbyLoaded));
}

void LobbyScreen::OnDisable() {
    for (const auto* button : {&_playGameButton, &_dailyLoginButton, &_bonusWheelButton, &_debugButton}) {
        if (*button) {
            (*button)->onClick().RemoveAllListeners();
        }
    }
    // Stops the tooltip's fades and its delayed hide. The delayed call captures a raw `this`, so
    // it must not outlive the screen.
    Platform::Tweens::Kill(this);
    Bus().Trigger(CoreEvents::Advertisements::Trigger_TempHideBannerCloseBtn);
    ScreenBase::OnDisable();
}

void LobbyScreen::OnDestroy() {
    if (_contentCanvasGroup) {
        Platform::Tweens::Kill(_contentCanvasGroup.get());
    }
    Platform::Tweens::Kill(this);
    ScreenBase::OnDestroy();
}

void LobbyScreen::Initialize(const Platform::ArgsPtr& args) {
    ScreenBase::Initialize(args);
    // Restarts the wait, so the first ping comes a full PingSeconds after initialisation.
    _pingTimer = 0.0f;
    auto& bus = Bus();
    auto levelData = bus.Request<std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetLevelDataSettings);
    // Without level settings nothing below runs: map, buttons, gauge and banner keep the state
    // they had.
    if (!levelData) {
        CustomLogger::LogError(this, "Failed to get LevelDataSettings");
        return;
    }
    const bool replay = bus.Request<bool>(ZiBPlatformEvents::Game::Request_GetIsReplayModeActive);
    const int level = bus.Request<int>(CoreEvents::Game::Request_CurrentGameLevel);
    const float multiplier =
        bus.Request<float>(CoreEvents::WeeklyLeague::Request_WeeklyMultiplierForLevel, level);
    auto theme = bus.Request<std::shared_ptr<TGDataAccess::Models::Theme>>(
        ZiBPlatformEvents::Theme::Request_CurrentThemeData);
    if (_mapController) {
        _mapController->CreateMap(level, levelData->LevelDataCount, theme, replay);
    }
    if (_playGameButton) {
        // The last level is still playable: with 200 levels, level 200 leaves Play usable and
        // level 201 turns it off.
        _playGameButton->SetInteractable(levelData->LevelDataCount >= level);
    }
    auto rewards = bus.Request<std::shared_ptr<VIDazedize::Settings::RewardsSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetRewardsSettings);
    if (rewards) {
        SetButtonShown(_dailyLoginButton, rewards->IsDailyLoginRewardEnabled);
        SetupBonusWheel(*rewards);
    }
    RefreshBackground();
    RefreshDailyLoginPip();
    auto leagues = bus.Request<std::shared_ptr<VIDazedize::Settings::LeaguesSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetLeaguesSettings);
    // Missing league settings count as enabled. The flag must be set before SetMultiplierGauge and
    // the button check below read it.
    _leaguesEnabled = !leagues || leagues->IsLeaguesEnabled;
    SetMultiplierGauge(multiplier);
    if (_debugText) {
        _debugText->gameObject().SetActive(false);
    }
    // The membership request is skipped when leagues are off. The gauge depends on the flag alone,
    // so it can show for a player outside the league while this button stays hidden.
    SetButtonShown(_multiplierBtn,
                   _leaguesEnabled &&
                       bus.Request<bool>(CoreEvents::WeeklyLeague::Request_IsUserInWeeklyLeague));
    bus.Trigger(CoreEvents::Advertisements::Trigger_UnhideBannerCloseBtn);
}

void LobbyScreen::SetupBonusWheel(const VIDazedize::Settings::RewardsSettingsBase& settings) {
    auto& bus = Bus();
    _gamesLeftToUnlockBonusWheel =
        bus.Request<int>(CoreEvents::Rewards::BonusWheel::Request_BonusWheelLevelsRequiredToUnlock);
    const int total = bus.Request<int>(CoreEvents::Rewards::BonusWheel::Request_BonusWheelLevelUnlockAmount);
    const int left = _gamesLeftToUnlockBonusWheel;
    SetButtonShown(_bonusWheelButton, settings.IsBonusWheelRewardEnabled);
    // Progress and the spin sign exclude each other: 2 left shows the progress, 0 or less shows
    // the sign. OnBonusWheelPressed uses the same limit, so the look and the press agree.
    SetActiveIfPresent(_bonusWheelProgressParent, left > 0);
    SetActiveIfPresent(_bonusWheelSpinButton, left <= 0);
    if (_bonusWheelProgressText) {
        _bonusWheelProgressText->SetText(ProgressText(left, total));
    }
    if (_bonusWheelProgressBar) {
        _bonusWheelProgressBar->SetValue(ProgressValue(left, total));
    }
    // OnDisable kills a pending hide and can leave the tooltip visible; this reset clears it at
    // the next setup.
    if (auto tooltip = GroupOf(_bonusWheelTooltip)) {
        tooltip->SetAlpha(0.0f);
    }
    if (_bonusWheelTooltipText) {
        // fmt::runtime moves the format check to run time, so a malformed TooltipString would
        // throw here instead of failing the build.
        _bonusWheelTooltipText->SetText(fmt::format(fmt::runtime(TooltipString), left));
    }
}

void LobbyScreen::RefreshBackground() {
    const auto sprite = Bus().Request<std::string>(ZiBPlatformEvents::Theme::Request_CurrentLobbyBG);
    // An empty key keeps the picture already shown. White replaces the template's dark placeholder
    // colour, which would otherwise stay on as a tint over the sprite.
    if (!sprite.empty() && _themeBG) {
        _themeBG->SetSprite(sprite);
        _themeBG->SetColor(Platform::Color::white());
    }
}

void LobbyScreen::RefreshDailyLoginPip() {
    SetActiveIfPresent(
        _dailyLoginNotificationPip,
        Bus().Request<bool>(CoreEvents::Rewards::DailyLogin::Request_IsDailyRewardAvailableToday));
}

void LobbyScreen::SetMultiplierGauge(float multiplier) {
    if (!_speedometer) {
        return;
    }
    _speedometer->gameObject().SetActive(_leaguesEnabled);
    if (_leaguesEnabled) {
        // Forget drops the returned task: the method goes on without waiting for the arrow.
        _speedometer->SetArrowRotation(multiplier, false).Forget();
    }
}

void LobbyScreen::Update() {
    ScreenBase::Update();
    if (!_initialised) {
        return;
    }
    _pingTimer += Platform::Time::deltaTime();
    if (_pingTimer < PingSeconds) {
        return;
    }
    // Set to zero rather than reduced by PingSeconds, so a frame of 3.5 seconds gives one ping and
    // not three. It comes before the popup check, so a ping held back by a popup is dropped and
    // the next chance is a second later.
    _pingTimer = 0.0f;
    if (!Bus().Request<bool>(CoreEvents::UI::Request_IsPopupShowingOrInQueue)) {
        Bus().Trigger(CoreEvents::GameLobby::Trigger_LobbyPing);
    }
}

void LobbyScreen::OnPlayPressed() {
    Bus().Trigger(ZiBPlatformEvents::LobbyActions::Trigger_PlayCurrentLevel);
}

void LobbyScreen::OnDailyLoginPressed() {
    Bus().Trigger(ZiBPlatformEvents::LobbyActions::Trigger_OpenDailyLogin);
}

void LobbyScreen::OnMultiplierPressed() {
    Bus().Trigger(CoreEvents::WeeklyLeague::Trigger_WeeklyLeagueMultiplierPressed);
}

void LobbyScreen::OnBonusWheelPressed() {
    if (_gamesLeftToUnlockBonusWheel <= 0) {
        Bus().Trigger(ZiBPlatformEvents::LobbyActions::Trigger_OpenBonusWheel);
        return;
    }
    auto tooltip = GroupOf(_bonusWheelTooltip);
    if (!tooltip) {
        return;
    }
    TweenUtils::FadeGroup(tooltip, 1.0f, TooltipFadeSeconds, this);
    // Held weakly so that a waiting hide doesn't keep the tooltip's group alive. With the default
    // timeout of 3 seconds and fades of 0.25, the tooltip is fully visible for 2.75 seconds and
    // gone after 3.25.
    std::weak_ptr<Platform::UI::CanvasGroup> weak = tooltip;
    Platform::Tweens::DelayedCall(
        _bonusWheelTooltipTimeout,
        [this, weak] {
            if (auto group = weak.lock()) {
                TweenUtils::FadeGroup(group, 0.0f, TooltipFadeSeconds, this);
            }
        },
        true)
        ->SetTarget(this);
}

void LobbyScreen::OnThemeImagesChanged(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    RefreshBackground();
}

void LobbyScreen::OnBonusWheelSpun(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    auto rewards = Bus().Request<std::shared_ptr<VIDazedize::Settings::RewardsSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetRewardsSettings);
    // The settings are requested again for each spin; when none come back, the wheel keeps its
    // previous look and count.
    if (rewards) {
        SetupBonusWheel(*rewards);
    }
}

void LobbyScreen::OnDailyRewardClaimed(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    RefreshDailyLoginPip();
}

void LobbyScreen::OnBlockStatusChanged(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    auto record = Bus().Request<std::shared_ptr<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
    if (record && record->BNRAFU) {
        Bus().Trigger(CoreEvents::Advertisements::Trigger_HideBannerCloseBtn);
    }
}

void LobbyScreen::OnBannerAdDisplayed(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    Bus().Trigger(CoreEvents::Advertisements::Trigger_ShowBannerCloseBtn);
}

} // namespace ZiBPlatform::UI::Screens
