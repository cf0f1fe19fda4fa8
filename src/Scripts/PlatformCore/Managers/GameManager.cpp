// [SECTION] Construction, bus keys and dispose
// [SECTION] Start-up
// [SECTION] State machine
// [SECTION] Level progression and replay mode
#include "Scripts/PlatformCore/Managers/GameManager.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Managers/UI/PopupDTOs/ModalPopupDTO.h"
#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/States/GameStateTypes.h"
#include "Scripts/PlatformCore/Managers/States/LoadingGameState.h"

#include <utility>

namespace ZiBPlatform::Managers {

using States::GameStatePtr;
using States::GameStateType;
using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventDTO;
using VIDazedize::Managers::EventKey;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::ListenerEventDTO;
using VIDazedize::Managers::ManagerErrorCodes;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;

namespace {
using VIDazedize::Managers::Bus;
} // namespace

// [SECTION] Construction, bus keys and dispose ---------------------------------------------------------

GameManager::GameManager() {
    InitializeEvents();
}

int GameManager::ErrorCode() const {
    return ManagerErrorCodes::GameManager;
}

// The first list holds listeners, which return nothing, and the second holds request handlers,
// which answer with a Value. The two lambdas pair a key's text with a member function bound to
// this object.
void GameManager::RegisterEvents() {
    using Self = GameManager;
    const auto listener = [this](EventKey key, void (Self::*method)(const Platform::ArgsPtr&)) {
        return ListenerEventDTO(std::string(key.Text()), EventListener::Bind(this, method));
    };
    const auto handler = [this](EventKey key, Platform::Value (Self::*method)(const Platform::ArgsPtr&)) {
        return EventDTO(std::string(key.Text()), RequestHandler::Bind(this, method));
    };
    using Game = ZiBPlatformEvents::Game;
    RegisterEventDTOs(
        {
            listener(Game::Trigger_CompleteCurrentLevel, &Self::OnCompleteCurrentLevel),
            listener(Game::Trigger_HandleNextGame, &Self::OnHandleNextGame),
            listener(Game::Trigger_ReplayModeStartedPopupClose, &Self::OnReplayModeStartedPopupClose),
            listener(CoreEvents::CRM::Trigger_CRMsFinishedProcessing, &Self::OnCRMsFinishedProcessing),
        },
        {
            handler(Game::Request_GetIsFullTestModeActive, &Self::RequestIsFullTestModeActive),
            handler(Game::Request_GetIsReplayModeActive, &Self::RequestIsReplayModeActive),
            handler(CoreEvents::Game::Request_CurrentGameLevel, &Self::RequestCurrentGameLevel),
            handler(Game::Request_GetReplayModeStateChanged, &Self::RequestReplayModeStateChanged),
            handler(CoreEvents::Game::Request_CheckCurrentGameState, &Self::RequestCheckCurrentGameState),
        });
}

bool GameManager::Dispose() {
    // The field is emptied before the state is left, so a state check made during the exit finds
    // no current state, and a second Dispose skips this block.
    if (auto state = std::exchange(_currentGameState, nullptr)) {
        ReportState(CoreAnalyticEvents::Core::GameStateExited, "State:Exit ", *state);
        // Unsubscribing comes before ExitState, so a change the state pushes while leaving does
        // not reach ChangeState. The delegate is bound afresh and has to name the same object and
        // method as the one subscribed there.
        state->PushStateChange.Unsubscribe(
            Platform::Delegate<void(GameStatePtr)>::Bind(this, &GameManager::ChangeState));
        state->ExitState();
    }
    _isFullTestModeActive = false;
    // A callback still waiting for the replay popup is dropped without being called.
    _handleNextGameCallback = nullptr;
    return BaseManager::Dispose();
}

void GameManager::OnCompleteCurrentLevel(const Platform::ArgsPtr& args) {
    CompleteCurrentLevel(Extensions::GetNextArgAndDispose<int>(args));
}

void GameManager::OnHandleNextGame(const Platform::ArgsPtr& args) {
    HandleNextGame(Extensions::GetNextArgAndDispose<HandleNextGameCallback>(args));
}

Platform::Value GameManager::RequestIsFullTestModeActive(const Platform::ArgsPtr& /*args*/) {
    return _isFullTestModeActive;
}

Platform::Value GameManager::RequestIsReplayModeActive(const Platform::ArgsPtr& /*args*/) {
    return _isReplayModeActive;
}

Platform::Value GameManager::RequestCurrentGameLevel(const Platform::ArgsPtr& /*args*/) {
    return CurrentGameLevel();
}

Platform::Value GameManager::RequestReplayModeStateChanged(const Platform::ArgsPtr& /*args*/) {
    // Reports a change found at start-up: Initialize sets the flag and OnCRMsFinishedProcessing
    // clears it. A change during play, found in CompleteCurrentLevel, goes into
    // _themeChangeOnNextLevel instead.
    return _replayModeStateChanged;
}

Platform::Value GameManager::RequestCheckCurrentGameState(const Platform::ArgsPtr& args) {
    const auto* type = Extensions::GetNextArgAndDispose<const GameStateType*>(args);
    // Matches the asked type and types derived from it. A null type, or no current state, answers
    // false.
    return _currentGameState && type && _currentGameState->StateType().IsOrDerivesFrom(*type);
}

// [SECTION] Start-up ------------------------------------------------------------------------------------

void GameManager::Initialize() {
    // The order in this method matters: settings first, then the replay flags that depend on them,
    // and the first state last, so that code run by the state's entry can already ask for the
    // level and mode.
    _levelDataSettings = Bus().Request<std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetLevelDataSettings);
    if (!_levelDataSettings) {
        CustomLogger::LogError(this, "Failed to get LevelDataSettings");
        OnInitializeError(0, ManagerErrorTypes::Default);
        return;
    }
    bool replayModeActive = Bus().Request<bool>(ZiBPlatformEvents::User::Request_IsReplayModeActive);
    // Clears a stored replay flag when the settings have replay switched off. This does not count
    // as a mode change, because CheckIfReplayModeActiveChanged returns false in that case, so no
    // "Replay Mode is over" popup follows.
    if (replayModeActive && !_levelDataSettings->IsLevelReplayModeEnabled) {
        Bus().Trigger(ZiBPlatformEvents::User::Trigger_SetIsReplayModeActive, false);
        replayModeActive = false;
    }
    // Must be set before the check, which compares against it. With a stored flag of true, level
    // 51 and a level count raised from 50 to 60, the check turns replay off and reports a change.
    _isReplayModeActive = replayModeActive;
    _replayModeStateChanged = CheckIfReplayModeActiveChanged();
    ChangeState(std::make_shared<States::LoadingGameState>());
    OnInitializeComplete();
}

// [SECTION] State machine -------------------------------------------------------------------------------

int GameManager::StateCount(const GameStateType& type) const {
    // Counts are keyed by the address of the type object, so each state type needs one single
    // descriptor. A type not entered yet counts as 0.
    const auto it = _stateCounts.find(&type);
    return it == _stateCounts.end() ? 0 : it->second;
}

void GameManager::ReportState(std::string_view analyticsEvent, std::string_view breadcrumb,
                              const States::IGameState& state) const {
    // Analytics gets the short type name, the crash log the full one.
    const GameStateType& type = state.StateType();
    Bus().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent, std::string(analyticsEvent),
                  PropertyLogList{{"stateName", std::string(type.Name())}});
    Bus().Trigger(CoreEvents::Crash::Trigger_SendLogMessage,
                  std::string(breadcrumb) + std::string(type.FullName));
}

void GameManager::ChangeState(GameStatePtr newState) {
    // A null state or a disposed manager makes the request a no-op, so a late push cannot start a
    // state after Dispose.
    if (!newState || IsDisposed()) {
        return;
    }
    const auto onPush = Platform::Delegate<void(GameStatePtr)>::Bind(this, &GameManager::ChangeState);
    // The outgoing state stays alive to the end of the switch: it may be the one asking, still inside its
    // own code.
    const GameStatePtr previous = _currentGameState;
    if (previous) {
        // Compares exact types by address: a new instance of the current type is ignored, while a
        // type derived from it counts as a real change.
        if (&previous->StateType() == &newState->StateType()) {
            return;
        }
        ReportState(CoreAnalyticEvents::Core::GameStateExited, "State:Exit ", *previous);
        // Removed before ExitState, so the old state cannot push another change on its way out.
        // _currentGameState still points to it during that call.
        previous->PushStateChange.Unsubscribe(onPush);
        previous->ExitState();
    }
    // Set before EnterState, so a change asked for during entry finds this state as the one to
    // leave.
    _currentGameState = newState;
    const GameStateType& type = newState->StateType();
    // The flag is the full-test state's own: up from its entry to its exit, so a stray start trigger or
    // end trigger elsewhere changes nothing.
    _isFullTestModeActive = type.IsOrDerivesFrom(States::GameStateTypes::FullTestGameState);
    _stateCounts.try_emplace(&type, 0);
    // Subscribed before EnterState because a state may push its successor while entering. If A
    // pushes B there, the reports come in the order A exit, B enter, A enter, and B stays current.
    newState->PushStateChange.Subscribe(onPush);
    // A change asked for inside EnterState runs whole in here, with its own reports and count; the entry
    // reported after it is still this state's, and so is the count: each state counts its own entry once.
    newState->EnterState(_stateCounts[&type]);
    ReportState(CoreAnalyticEvents::Core::GameStateEntered, "State:Enter ", *newState);
    ++_stateCounts[&type];
}

// [SECTION] Level progression and replay mode ------------------------------------------------------------

int GameManager::CurrentGameLevel() const {
    // The modes are tried in order of precedence: a full test hides replay, and replay hides the
    // normal level.
    if (_isFullTestModeActive) {
        return Bus().Request<int>(ZiBPlatformEvents::Game::Request_FullTestCurrentGameLevel);
    }
    if (_isReplayModeActive) {
        return Bus().Request<int>(ZiBPlatformEvents::User::Request_CurrentReplayModeLevel);
    }
    return Bus().Request<int>(ZiBPlatformEvents::User::Request_CurrentLevel);
}

bool GameManager::CheckIfReplayModeActiveChanged() {
    // Needs _levelDataSettings to be set; both callers check it first. With replay disabled the
    // flag is dropped quietly, with no trigger and no change reported.
    if (!_levelDataSettings->IsLevelReplayModeEnabled) {
        _isReplayModeActive = false;
        return false;
    }
    // Replay begins past the last level: with 50 levels, level 50 is still normal play and 51
    // turns replay on. Adding levels can turn it off again.
    const bool on = Bus().Request<int>(ZiBPlatformEvents::User::Request_CurrentLevel) >
                    _levelDataSettings->LevelDataCount;
    if (on == _isReplayModeActive) {
        return false;
    }
    // Updated before the triggers below, so a listener that asks for the mode gets the new answer.
    _isReplayModeActive = on;
    if (on) {
        const int start = _levelDataSettings->ReplayModeStartLevel;
        // A kept replay level survives unless it lies below the start. With a start of 10, a
        // stored 25 stays and a stored 0 becomes 10; without the keep setting both become 10. This
        // happens before the mode is announced, so listeners find a valid level.
        if (!_levelDataSettings->KeepCurrentLevelOnReplayMode ||
            Bus().Request<int>(ZiBPlatformEvents::User::Request_CurrentReplayModeLevel) < start) {
            Bus().Trigger(ZiBPlatformEvents::User::Trigger_SetCurrentReplayModeLevel, start);
        }
    }
    Bus().Trigger(ZiBPlatformEvents::User::Trigger_SetIsReplayModeActive, on);
    Bus().Trigger(ZiBPlatformEvents::Game::Trigger_ReplayModeStateChanged, on);
    return true;
}

void GameManager::CompleteCurrentLevel(int level) {
    // The event can arrive before Initialize has read the settings, or after that read failed.
    if (!_levelDataSettings) {
        CustomLogger::LogError(this, "A level was completed before the level data settings were read");
        return;
    }
    int next = level + 1;
    if (_isReplayModeActive) {
        // Finishing the last level wraps to the start level; otherwise replay just moves on by
        // one.
        if (next > _levelDataSettings->LevelDataCount) {
            const int start = _levelDataSettings->ReplayModeStartLevel;
            if (auto record =
                    Bus().Request<std::shared_ptr<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>>(
                        CoreEvents::PersistentUserData::Request_GetPUDObject)) {
                // The level counters jump back with the level.
                const int jump = start - level - 1;
                record->BWCAL += jump;
                record->LCNRL += jump;
                record->RMTC += 1;
                Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
            } else {
                // The level still wraps without a record; just the counters stay as they are.
                CustomLogger::LogError(this, "No saved user record: the replay lap's counters are not moved");
            }
            next = start;
        }
        // Replay progress goes into its own level, leaving the normal current level alone, as that
        // one decides whether replay stays on.
        Bus().Trigger(ZiBPlatformEvents::User::Trigger_SetCurrentReplayModeLevel, next);
        return;
    }
    // Stored before the check, which reads the level back over the bus.
    Bus().Trigger(ZiBPlatformEvents::User::Trigger_SetCurrentLevel, next);
    // Replay was off on reaching this line, so a reported change means it has just been turned on.
    // HandleNextGame uses the flag to show the replay popup once.
    if (CheckIfReplayModeActiveChanged()) {
        _themeChangeOnNextLevel = true;
    }
}

void GameManager::HandleNextGame(const HandleNextGameCallback& callback) {
    if (!_levelDataSettings) {
        CustomLogger::LogError(this, "The next game was asked for before the level data settings were read");
        return;
    }
    if (_isReplayModeActive) {
        // Within a replay lap the callback runs at once, and its second argument, the theme
        // change, is false.
        if (!_themeChangeOnNextLevel) {
            if (callback) {
                callback(Bus().Request<int>(ZiBPlatformEvents::User::Request_CurrentReplayModeLevel), false);
            }
            return;
        }
        _themeChangeOnNextLevel = false;
        // Kept until the popup closes: OnReplayModeStartedPopupClose runs it, so the next level
        // waits for the player. The flag is cleared first, so a later call takes the direct path
        // above.
        _handleNextGameCallback = callback;
        auto dto = std::make_shared<VIDazedize::UI::Managers::Popups::PopupBaseDTO>();
        dto->ShowOnTopOfExistingPopups = true;
        dto->PushThisOverCurrentElement = true;
        dto->Priority = 10;
        Bus().Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(ReplayModeStartedPopup), dto);
        return;
    }
    const int level = Bus().Request<int>(ZiBPlatformEvents::User::Request_CurrentLevel);
    // The last level itself is still playable. Past it with replay inactive, as at level 51 of 50,
    // the completed popup is pushed and the callback is not called.
    if (level <= _levelDataSettings->LevelDataCount) {
        if (callback) {
            callback(level, Bus().Request<bool>(ZiBPlatformEvents::Theme::Request_WillThemeChangeOnNextLevel,
                                                level));
        }
        return;
    }
    Bus().Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(AllLevelsCompletedPopup));
}

void GameManager::OnReplayModeStartedPopupClose(const Platform::ArgsPtr& /*args*/) {
    if (!_handleNextGameCallback) {
        CustomLogger::LogError(this, "HandleNextGameCallback is null. This should not happen.");
        return;
    }
    // The field is cleared before the call, so a callback that asks for the next game again can
    // store a new one without it being wiped, and a second close finds nothing to run. The true
    // passed on reports the theme change.
    auto callback = std::exchange(_handleNextGameCallback, nullptr);
    callback(Bus().Request<int>(ZiBPlatformEvents::User::Request_CurrentReplayModeLevel), true);
}

void GameManager::OnCRMsFinishedProcessing(const Platform::ArgsPtr& /*args*/) {
    if (!_replayModeStateChanged) {
        return;
    }
    // Cleared before the mode is looked at, so later CRM rounds show nothing. What remains below
    // is replay having ended since the last session, for instance because levels were added.
    _replayModeStateChanged = false;
    if (_isReplayModeActive) {
        return; // the replay popup comes with the next level
    }
    auto dto = std::make_shared<VIDazedize::UI::Managers::Popups::ModalPopupDTO>();
    dto->Title = "Great news!";
    dto->Message = "New levels are available!\nNow you can continue your journey.\nReplay Mode is over.";
    dto->ButtonText = "Okay";
    dto->HasCloseButton = true;
    dto->PushThisOverCurrentElement = false;
    dto->Priority = 10;
    Bus().Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(ModalPopup), dto);
}

} // namespace ZiBPlatform::Managers
