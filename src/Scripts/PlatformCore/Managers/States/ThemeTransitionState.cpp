/*
 * Plays the theme transition screen between levels and decides what follows it. When the
 * transition finishes, the state moves on to travel, shows the all-levels notice, or falls back to
 * the lobby if the level settings are missing. A quit event leads to the lobby at any point while
 * the state listens.
 */
#include "Scripts/PlatformCore/Managers/States/ThemeTransitionState.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/GameGlobals.h"
#include "Scripts/PlatformCore/Managers/States/GameStateTypes.h"
#include "Scripts/PlatformCore/Managers/States/LobbyState.h"
#include "Scripts/PlatformCore/Managers/States/TravelGameState.h"

#include <string>

namespace ZiBPlatform::States {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using ZiBPlatform::Events::ZiBPlatformEvents;

namespace {
using VIDazedize::Managers::Bus;
} // namespace

const GameStateType& ThemeTransitionState::StateType() const {
    return GameStateTypes::ThemeTransitionState;
}

void ThemeTransitionState::EnterState(int /*shownCount*/) {
    Bus().Trigger(CoreEvents::Audio::Trigger_StopMusic);
    // Both listeners are added before the screen is pushed, so a finish or quit raised during the
    // push is not missed.
    Bus().AddEventListener(ZiBPlatformEvents::Theme::Trigger_TransitionFinished,
                           EventListener::Bind(this, &ThemeTransitionState::OnThemeTransitionFinished));
    Bus().AddEventListener(CoreEvents::Gameplay::Trigger_GameQuit,
                           EventListener::Bind(this, &ThemeTransitionState::OnGameQuit));
    Bus().Trigger(CoreEvents::UI::Trigger_PushScreen,
                  std::string(GameGlobals::ZibScreenNames::ThemeTransitionScreen));
}

void ThemeTransitionState::ExitState() {
    // Each binding is rebuilt from the same object and method used in EnterState; a listener added
    // there needs its matching removal here.
    Bus().RemoveEventListener(ZiBPlatformEvents::Theme::Trigger_TransitionFinished,
                              EventListener::Bind(this, &ThemeTransitionState::OnThemeTransitionFinished));
    Bus().RemoveEventListener(CoreEvents::Gameplay::Trigger_GameQuit,
                              EventListener::Bind(this, &ThemeTransitionState::OnGameQuit));
}

// Each handler keeps the state alive to its end: moving on replaces (and drops) it from inside.
void ThemeTransitionState::OnThemeTransitionFinished(const Platform::ArgsPtr& /*args*/) {
    const auto keepAlive = shared_from_this();
    // Once the notice is up, a repeated finish event must neither push it again nor start
    // travelling behind it.
    if (_allLevelsNoticeShown) {
        return;
    }
    const auto settings = Bus().Request<std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetLevelDataSettings);
    if (!settings) {
        VIDazedize::Utils::CustomLogger::LogError(this, "Failed to get LevelDataSettings");
        ReturnToLobby();
        return;
    }
    // With a LevelDataCount of 100, level 100 still travels and level 101 brings the notice. In
    // replay mode the first test fails, so the level is not even requested and travel goes ahead.
    if (!Bus().Request<bool>(ZiBPlatformEvents::Game::Request_GetIsReplayModeActive) &&
        Bus().Request<int>(ZiBPlatformEvents::User::Request_CurrentLevel) > settings->LevelDataCount) {
        // The notice's close quits, which brings the lobby through OnGameQuit.
        _allLevelsNoticeShown = true;
        Bus().Trigger(CoreEvents::UI::Trigger_PushPopup,
                      std::string(GameGlobals::ZiBPopupNames::AllLevelsCompletedPopup));
        return;
    }
    // The argument is showInterstitialAdOnStart: true here, whereas the lobby passes false.
    PushStateChange.Invoke(std::make_shared<TravelGameState>(true));
}

void ThemeTransitionState::OnGameQuit(const Platform::ArgsPtr& /*args*/) {
    const auto keepAlive = shared_from_this();
    ReturnToLobby();
}

// Serves both the quit event and the missing settings case, with a new lobby object because each
// one accepts a single entry.
void ThemeTransitionState::ReturnToLobby() {
    PushStateChange.Invoke(std::make_shared<LobbyState>(LobbyState::SubScreen::None));
}

} // namespace ZiBPlatform::States
