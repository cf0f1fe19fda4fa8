/*
 * Runs play sessions whose current level is held as a string id, not a number. The league instance
 * is requested in the constructor and then feeds the gameplay type id, the level number and the
 * progress target. Levels are loaded over the event bus by that id. When a trigger brings another
 * level id, the id and the identifier built from it are replaced together before the next-game
 * flow runs. A puzzle start copies the player's league values, if they can be found, for a later
 * bus request to read.
 */
#include "Scripts/PlatformCore/Managers/States/LiveOpGameState.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Json/JsonSerializer.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/States/GameStateTypes.h"
#include "TGDataAccess/Models/League/LeagueLevelName.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace ZiBPlatform::States {

using TGDataAccess::Models::League::LeagueInstance;
using TGDataAccess::Models::League::LeagueLevel;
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

LiveOpGameState::LiveOpGameState(std::string levelID, LeagueLevel leagueLevel)
    : GameState(false), _levelID(std::move(levelID)), _leagueLevel(leagueLevel), _analytics("_LiveOp") {
    // The member initialisers have run by now, so both values that make up the identifier are set.
    _commonIdentifier = BuildCommonIdentifier();
    // This is the state's only request for the league. The methods that read _leagueInstance allow
    // for a null answer.
    _leagueInstance = Bus().Request<std::shared_ptr<LeagueInstance>>(
        CoreEvents::LiveopLeague::Request_LiveOpLeague, _leagueLevel);
}

const GameStateType& LiveOpGameState::StateType() const {
    return GameStateTypes::LiveOpGameState;
}

// Listeners react to a trigger and return nothing, while handlers return a Value to the requester,
// so they go to AddEventDTOs as two lists. The lambdas bind a member function of this object to
// the text of its key.
void LiveOpGameState::RegisterEvents() {
    GameState::RegisterEvents();
    using Self = LiveOpGameState;
    const auto listener = [this](EventKey key, void (Self::*method)(const Platform::ArgsPtr&)) {
        return ListenerEventDTO(std::string(key.Text()), EventListener::Bind(this, method));
    };
    const auto handler = [this](EventKey key, Platform::Value (Self::*method)(const Platform::ArgsPtr&)) {
        return EventDTO(std::string(key.Text()), RequestHandler::Bind(this, method));
    };
    AddEventDTOs(
        {
            listener(ZiBPlatformEvents::LobbyActions::Trigger_PlayLeagueLiveOpLevel,
                     &Self::TryAndPlayLiveOpLevel),
            listener(CoreEvents::LiveopLeague::Trigger_CrmPopupClosed, &Self::LiveOpCrmClosed),
            listener(CoreEvents::Gameplay::Trigger_PuzzleStarted, &Self::OnPuzzleStarted),
        },
        {
            handler(ZiBPlatformEvents::Game::Request_IsFTUE, &Self::RequestIsFTUE),
            handler(CoreEvents::LiveopLeague::Request_LiveOpUserPreState, &Self::RequestLiveOpUserPreState),
        });
}

void LiveOpGameState::ExitState() {
    _analytics.RemoveEventListeners();
    GameState::ExitState();
}

// Joins level and league so that one level id under two league names stays distinct: id "12" with
// the league name "Hard" gives "12[Hard]".
std::string LiveOpGameState::BuildCommonIdentifier() const {
    return fmt::format("{0}[{1}]", _levelID, LeagueLevelName(_leagueLevel));
}

std::string LiveOpGameState::GetGameplayType(const Platform::ArgsPtr& /*args*/) {
    return LeagueLevelName(_leagueLevel);
}

// Without a running league of this level there is no definition to name: empty, as for the other states.
std::string LiveOpGameState::GetGameplayTypeID(const Platform::ArgsPtr& /*args*/) {
    if (!_leagueInstance || !_leagueInstance->LeagueDefinition) {
        return {};
    }
    return _leagueInstance->LeagueDefinition->Id;
}

std::string LiveOpGameState::CommonLevelIdentifier() {
    return _commonIdentifier;
}

// A definition without an eligible list places no level: 0, as for an id outside the list.
int LiveOpGameState::GetLevelNumber() {
    // Having no league at all counts as level 1, unlike a league whose list lacks the id, which
    // gives 0.
    if (!_leagueInstance) {
        return 1;
    }
    if (!_leagueInstance->LeagueDefinition) {
        return 0;
    }
    const auto ids = _leagueInstance->LeagueDefinition->GetEligibleGamesIdsList();
    if (!ids) {
        return 0;
    }
    // Positions count from 1: with ids {a, b, c} and _levelID b the offset is 1 and the result 2.
    const auto found = std::find(ids->begin(), ids->end(), _levelID);
    return found == ids->end() ? 0 : static_cast<int>(found - ids->begin()) + 1;
}

// Without a definition or its eligible list the target is unknown: -1, as without a league.
int LiveOpGameState::RequestGameProgressTarget(const Platform::ArgsPtr& /*args*/) {
    if (!_leagueInstance || !_leagueInstance->LeagueDefinition) {
        return -1;
    }
    const auto ids = _leagueInstance->LeagueDefinition->GetEligibleGamesIdsList();
    return ids ? static_cast<int>(ids->size()) : -1;
}

void LiveOpGameState::LevelLoaded(Managers::LevelData levelData) {
    _analytics.SendStartLevelAnalytics(GetLevelNumber());
    GameState::LevelLoaded(std::move(levelData));
}

void LiveOpGameState::PlayNextLevel(Managers::LevelData levelData) {
    // GetLevelNumber reads _levelID, so the id must already be the new level's here;
    // TryAndPlayLiveOpLevel replaces it before starting the next game.
    _analytics.SendStartLevelAnalytics(GetLevelNumber());
    GameState::PlayNextLevel(std::move(levelData));
}

void LiveOpGameState::OnLevelCompleted(const Platform::ArgsPtr& args) {
    GameState::OnLevelCompleted(args);
    Bus().Trigger(CoreEvents::LiveopLeague::Trigger_LevelCompleted, _leagueLevel);
}

// The numeric id is ignored; the string id held by the state decides what is loaded.
Platform::Task<std::optional<Managers::LevelData>> LiveOpGameState::LoadLevel(int /*levelId*/) {
    return LoadLiveOpLevelData(_levelID);
}

// The id is a by-value parameter, so the coroutine does not depend on the caller's string, or on
// this state, while it waits for the answer.
Platform::Task<std::optional<Managers::LevelData>> LiveOpGameState::LoadLiveOpLevelData(std::string levelID) {
    auto request = Bus().AsyncRequest<Platform::Value>(CoreEvents::LiveopLevels::Request_LiveOpLevelData,
                                                       Platform::Args::Of(std::move(levelID)));
    const Platform::Value answer = co_await request;
    Managers::LevelData level;
    if (!answer.TryGet(level)) {
        co_return std::nullopt;
    }
    co_return level;
}

void LiveOpGameState::OnNextGame() {
    GameState::OnNextGame();
    CheckForCRMSAndPlayNextLevel();
}

// Only the level id is read: the challenge stays the one this state plays.
void LiveOpGameState::TryAndPlayLiveOpLevel(const Platform::ArgsPtr& args) {
    const auto keepAlive = KeepAlive();
    _levelID = Extensions::GetNextArgAndDispose<std::string>(args);
    // The identifier is cached, so it must be rebuilt whenever _levelID changes; otherwise
    // CommonLevelIdentifier would still name the previous level.
    _commonIdentifier = BuildCommonIdentifier();
    OnNextGame();
}

void LiveOpGameState::LiveOpCrmClosed(const Platform::ArgsPtr& args) {
    const auto keepAlive = KeepAlive();
    Extensions::Dispose(args);
    // ReturnToLobby is handed over as the follow-up action instead of being called here, so the ad
    // step comes first.
    ShowAdAndContinueWithAction(EndLevelPlacement(), [this] { ReturnToLobby(); });
}

void LiveOpGameState::OnPuzzleStarted(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    const auto user = Bus().Request<std::shared_ptr<VIDazedize::Managers::Authentication::User>>(
        CoreEvents::Authentication::Request_LoggedUser);
    // A missing league, user, user id or player row ends the method early and leaves the snapshot
    // of an earlier puzzle start in place.
    if (!_leagueInstance || !user || !user->UserId) {
        return;
    }
    const auto row = _leagueInstance->GetLeagueInstancePlayer(*user->UserId);
    if (!row) {
        return;
    }
    // A new object is built each time, so anyone still holding the earlier pointer keeps the
    // values of that earlier start.
    auto snapshot = std::make_shared<PreviousLeagueData>();
    snapshot->S = row->S;
    snapshot->SS = row->SS;
    _leagueUserData = std::move(snapshot);
}

Platform::Value LiveOpGameState::RequestIsFTUE(const Platform::ArgsPtr& /*args*/) {
    return false;
}

Platform::Value LiveOpGameState::RequestLiveOpUserPreState(const Platform::ArgsPtr& /*args*/) {
    // Until a first snapshot exists the answer is an empty Value, not one wrapping a null pointer.
    return _leagueUserData ? Platform::Value(_leagueUserData) : Platform::Value();
}

} // namespace ZiBPlatform::States
