/*
 * Drives one travel level after another from a cached level number, which is read from the bus
 * when the state is made and read again once a level is completed. Both ways into a level,
 * LevelLoaded and PlayNextLevel, first send the start analytics and note whether the league
 * multiplier is on, then go to the base class. After completion the popup is pushed, and the end
 * of the level may be held back until a league flow reports back. OnNextGame then asks for the
 * next level through a callback, which either pushes the theme transition or plays on.
 */
#include "Scripts/PlatformCore/Managers/States/TravelGameState.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/GameManager.h"
#include "Scripts/PlatformCore/Managers/States/GameStateAnalytics.h"
#include "Scripts/PlatformCore/Managers/States/GameStateTypes.h"
#include "Scripts/PlatformCore/Managers/States/ThemeTransitionState.h"
#include "Scripts/UIScripts/Popups/LevelCompleteDto.h"

#include <string>

namespace ZiBPlatform::States {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventDTO;
using VIDazedize::Managers::EventKey;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::ListenerEventDTO;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;

namespace {
using VIDazedize::Managers::Bus;
} // namespace

TravelGameState::TravelGameState(bool showInterstitialAdOnStart)
    : GameState(showInterstitialAdOnStart), _analytics(std::make_unique<GameStateAnalytics>("")) {
    // The number is a copy: later changes to the player's level reach this state only when
    // OnLevelCompleted reads it again.
    _currentLevel = Bus().Request<int>(CoreEvents::Game::Request_CurrentGameLevel);
}

TravelGameState::~TravelGameState() = default;

const GameStateType& TravelGameState::StateType() const {
    return GameStateTypes::TravelGameState;
}

void TravelGameState::RegisterEvents() {
    GameState::RegisterEvents();
    using Self = TravelGameState;
    const auto listener = [this](EventKey key, void (Self::*method)(const Platform::ArgsPtr&)) {
        return ListenerEventDTO(std::string(key.Text()), EventListener::Bind(this, method));
    };
    const auto handler = [this](EventKey key, Platform::Value (Self::*method)(const Platform::ArgsPtr&)) {
        return EventDTO(std::string(key.Text()), RequestHandler::Bind(this, method));
    };
    using League = CoreEvents::WeeklyLeague;
    AddEventDTOs(
        {
            listener(League::Trigger_ClearGameStartedWithWeeklyLeagueMultiplier,
                     &Self::ClearGameStartedWithLeagueMultiplier),
            listener(League::Trigger_WeeklyLeagueFlowCompleted, &Self::LeagueFlowCompleted),
            listener(League::Trigger_WeeklyLeagueMultiplierPressed, &Self::TryAndShowLeagueMultiplierPopup),
        },
        {
            handler(League::Request_WeeklyLeagueMultiplierActiveAtGameStart,
                    &Self::RequestLeagueMultiplierActiveAtGameStart),
            handler(ZiBPlatformEvents::Game::Request_IsFTUE, &Self::RequestIsFTUE),
        });
}

void TravelGameState::ExitState() {
    _analytics->RemoveEventListeners();
    GameState::ExitState();
}

std::string TravelGameState::GetGameplayType(const Platform::ArgsPtr& /*args*/) {
    return TravelGameplayType;
}

bool TravelGameState::IsTravelGameplay(const Platform::ArgsPtr& /*args*/) {
    return true;
}

std::string TravelGameState::CommonLevelIdentifier() {
    return std::to_string(_currentLevel);
}

int TravelGameState::GetLevelNumber() {
    return _currentLevel;
}

void TravelGameState::StartLevelAnalyticsAndMultiplier() {
    _analytics->SendStartLevelAnalytics(_currentLevel);
    // A snapshot for the whole level: RequestLeagueMultiplierActiveAtGameStart answers from it, so
    // a multiplier that starts or ends during play does not alter the answer. Only the clear
    // trigger or the next level start changes it.
    _gameStartedWithLeagueMultiplier =
        Bus().Request<bool>(CoreEvents::WeeklyLeague::Request_IsWeeklyAdMultiplierActive);
}

void TravelGameState::LevelLoaded(Managers::LevelData levelData) {
    StartLevelAnalyticsAndMultiplier();
    GameState::LevelLoaded(std::move(levelData));
}

void TravelGameState::PlayNextLevel(Managers::LevelData levelData) {
    StartLevelAnalyticsAndMultiplier();
    GameState::PlayNextLevel(std::move(levelData));
}

Platform::Task<std::optional<Managers::LevelData>> TravelGameState::LoadLevel(int levelId) {
    // Nothing of the state is touched after the await: it may have been dropped meanwhile.
    auto request = Bus().AsyncRequest(ZiBPlatformEvents::LevelManager::Request_LevelDataFromIndex,
                                      Platform::Args::Of(levelId));
    Platform::Value answer = co_await request;
    Managers::LevelData level;
    // An answer that holds no level data becomes nullopt, so the caller has to handle a level that
    // could not be had.
    if (answer.TryGet(level)) {
        co_return level;
    }
    co_return std::nullopt;
}

void TravelGameState::OnLevelCompleted(const Platform::ArgsPtr& args) {
    // The arguments are read in the order the sender packed them: level, seconds, stamp. The last
    // read also disposes them, which is why the base class is given a fresh, empty argument list
    // below.
    const int level = Extensions::GetNextArg<int>(args);
    const float seconds = Extensions::GetNextArg<float>(args);
    const bool passportStampAwarded = Extensions::GetNextArgAndDispose<bool>(args);
    GameState::OnLevelCompleted(std::make_shared<Platform::Args>());
    // Each completed level starts with the join offer open again; LeagueFlowCompleted closes it
    // for the rest of this level's end.
    _leagueFlowEndedThisLevel = false;
    // The trigger must carry the level just played, so it goes out before _currentLevel is read
    // again. The popup takes its level from the arguments and is not affected by the new value.
    Bus().Trigger(ZiBPlatformEvents::Game::Trigger_CompleteCurrentLevel, _currentLevel);
    _currentLevel = Bus().Request<int>(CoreEvents::Game::Request_CurrentGameLevel);
    auto dto = std::make_shared<UI::Popups::LevelCompleteDto>();
    dto->Level = level;
    dto->TimeTaken = seconds;
    dto->PassportStampAwarded = passportStampAwarded;
    dto->PushThisOverCurrentElement = false;
    dto->Priority = 10;
    Bus().Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(LevelCompletePopup), dto);
}

bool TravelGameState::AreWeWaitingOnResponse() {
    // An ended league always holds the level's end back; a possible join does so only until one
    // flow has finished. With no ended league and a join on offer the answer is true at first, and
    // false once LeagueFlowCompleted has set its flag. The result is kept so that
    // LeagueFlowCompleted can tell whether anybody is waiting.
    _waitingOnLeagueResponse =
        Bus().Request<bool>(CoreEvents::WeeklyLeague::Request_HasWeeklyLeagueEnded) ||
        (!_leagueFlowEndedThisLevel &&
         Bus().Request<bool>(CoreEvents::WeeklyLeague::Request_CanUserJoinWeeklyLeague));
    return _waitingOnLeagueResponse;
}

void TravelGameState::LeagueFlowCompleted(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    // A flow that completes while nothing waits for it changes nothing here. The flag is set
    // before EndGameUIClosed so that a check made from there on no longer counts the declined or
    // finished join offer.
    if (_waitingOnLeagueResponse) {
        _leagueFlowEndedThisLevel = true;
        EndGameUIClosed();
    }
}

void TravelGameState::ClearGameStartedWithLeagueMultiplier(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    _gameStartedWithLeagueMultiplier = false;
}

void TravelGameState::TryAndShowLeagueMultiplierPopup(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    Bus().Trigger(CoreEvents::WeeklyLeague::Trigger_WatchWeeklyLeagueMultiplierAd, -1);
}

Platform::Value TravelGameState::RequestLeagueMultiplierActiveAtGameStart(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    return _gameStartedWithLeagueMultiplier;
}

Platform::Value TravelGameState::RequestIsFTUE(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    // Follows the cached level, so it turns false as soon as OnLevelCompleted has read a level
    // other than 1.
    return _currentLevel == 1;
}

void TravelGameState::OnNextGame() {
    GameState::OnNextGame();
    // The game manager may keep the callback (the replay popup) past this visit: it acts only while the
    // visit that asked lives.
    std::weak_ptr<GameState> weakSelf = weak_from_this();
    // The weak pointer covers a state that has been destroyed; the token covers one that still
    // exists but whose visit has ended.
    const auto visit = VisitToken();
    Bus().Trigger(
        ZiBPlatformEvents::Game::Trigger_HandleNextGame,
        Managers::GameManager::HandleNextGameCallback([weakSelf, visit](int level, bool themeChange) {
            // The cast is sound because the weak pointer was made from this very object. The
            // locked pointer also keeps the state alive until the handling below has returned.
            auto self = std::static_pointer_cast<TravelGameState>(weakSelf.lock());
            if (self && self->IsVisitLive(visit)) {
                self->HandleNextGameComplete(level, themeChange);
            }
        }));
}

void TravelGameState::HandleNextGameComplete(int /*level*/, bool themeChange) {
    // The transition screen takes over the start of the next level, so the normal path must not
    // run as well.
    if (themeChange) {
        LoadThemeTransition();
        return;
    }
    CheckForCRMSAndPlayNextLevel();
}

void TravelGameState::LoadThemeTransition() {
    PushState(std::make_shared<ThemeTransitionState>());
}

} // namespace ZiBPlatform::States
