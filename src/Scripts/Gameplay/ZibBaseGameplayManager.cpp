// The base gameplay manager's life cycle and per-frame play: construction and bus records, the countdown and
// time-up, the popup pause, fallen plates and boulders with the destroy combo, the solved and out-of-moves
// checks, the undo snapshots and disposal. The start-up and board set-up are in
// ZibBaseGameplayManagerSetup.cpp, the boosters and the touches in ZibBaseGameplayManagerBoosters.cpp and
// ZibBaseGameplayManagerInput.cpp.
#include "Scripts/Gameplay/ZibBaseGameplayManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/TalvirUtils/GeneralUtils.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Time.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Screen.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/TimeSpan.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/UI/UIInput.h"
#include "Scripts/Gameplay/CustomGameUtils.h"
#include "Scripts/Gameplay/Effects/GameEnvironmentalController.h"
#include "Scripts/Gameplay/Effects/WindEnvironmentalEffect.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/GameboardHistory.h"
#include "Scripts/Gameplay/GameboardHole.h"
#include "Scripts/Gameplay/GameplayInternal.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/PhysicsPieceHole.h"
#include "Scripts/Gameplay/Screw.h"
#include "Scripts/Gameplay/SnowBlocker.h"
#include "Scripts/Gameplay/ZibGameboardFactory.h"
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"
#include "Scripts/UIScripts/Popups/TimeOverPopupDTO.h"
#include "Scripts/UIScripts/UiUtils/CameraScreenRectProvider.h"

#include <cmath>
#include <fmt/format.h>

namespace ZiBPlatform::Gameplay {

using Managers::PowerupType;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventDTO;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::ListenerEventDTO;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Settings::Audio::AudioTypeId;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using VIDazedize::Utils::GeneralUtils;
using ZiBPlatform::Events::ZibGameplayEvents;
using ZiBPlatform::Events::ZiBPlatformEvents;

std::vector<Platform::UI::RaycastResult> ZibBaseGameplayManager::UIRaycastResults;

namespace {

using Internal::Bus;
using Internal::Live;

// The record gets a std::string built from the key's text, and the listener is moved in, so pass a
// temporary or one that is no longer needed.
ListenerEventDTO Listen(VIDazedize::Managers::EventKey key, EventListener listener) {
    return ListenerEventDTO(std::string(key.Text()), std::move(listener));
}

EventDTO Answer(VIDazedize::Managers::EventKey key, RequestHandler handler) {
    return EventDTO(std::string(key.Text()), std::move(handler));
}

} // namespace

// Each booster flag is tied to a pair of event names, one announcing a change and one for asking
// the current value. Replay mode is asked over the bus, so the bus must already be usable here,
// and the factory receives whichever camera is the main one at this moment.
ZibBaseGameplayManager::ZibBaseGameplayManager() {
    _boosterUndoEnabled.SetReactiveEvents(
        std::string(ZibGameplayEvents::Boosters::Trigger_UndoEnabledChanged.Text()),
        std::string(ZibGameplayEvents::Boosters::Request_UndoEnabled.Text()));
    _boosterRemoveScrewEnabled.SetReactiveEvents(
        std::string(ZibGameplayEvents::Boosters::Trigger_RemoveScrewEnabledChanged.Text()),
        std::string(ZibGameplayEvents::Boosters::Request_RemoveScrewEnabled.Text()));
    _boosterHammerEnabled.SetReactiveEvents(
        std::string(ZibGameplayEvents::Boosters::Trigger_HammerEnabledChanged.Text()),
        std::string(ZibGameplayEvents::Boosters::Request_HammerEnabled.Text()));
    _isReplayModeActive = Bus().Request<bool>(ZiBPlatformEvents::Game::Request_GetIsReplayModeActive);
    _gameboardFactory = std::make_shared<ZibGameboardFactory>(Platform::Camera::main());
}

ZibBaseGameplayManager::~ZibBaseGameplayManager() = default;

// Needs the manager to be owned by a shared_ptr already: shared_from_this throws std::bad_weak_ptr
// otherwise, so this cannot be called from the constructor. The downcast is unchecked.
std::shared_ptr<ZibBaseGameplayManager> ZibBaseGameplayManager::Self() {
    return std::static_pointer_cast<ZibBaseGameplayManager>(shared_from_this());
}

// ---- published values

void ZibBaseGameplayManager::SetBoardTime(float value) {
    _boardTime = value;
    if (!_boardTimeReactiveProperty) {
        _boardTimeReactiveProperty = std::make_unique<ReactiveProperty<float>>(value);
        _boardTimeReactiveProperty->SetReactiveEvents(
            std::string(ZibGameplayEvents::Trigger_BoardTimeChanged.Text()),
            std::string(ZibGameplayEvents::Request_BoardTime.Text()));
        // The property was built already holding the value, so the first time is announced
        // explicitly instead of through SetValue.
        _boardTimeReactiveProperty->NotifyChange(0.0f);
        return;
    }
    // The HUD shows whole seconds; the exact value stays in _boardTime.
    if (std::fabs(value - _boardTimeReactiveProperty->Value()) >= 1.0f) {
        // The step is measured from the last published value, not from the previous frame. After
        // 60.0 went out, 59.02 is held back (difference 0.98) and 59.0 is published; a jump from
        // 60 to 90 goes out at once.
        _boardTimeReactiveProperty->SetValue(value);
    }
}

bool ZibBaseGameplayManager::IsFTUELevel() const {
    return Bus().Request<bool>(ZiBPlatformEvents::Game::Request_IsFTUE);
}

// True for the first board of an FTUE level; from board index 1 on the answer is false even though
// the level is still FTUE.
bool ZibBaseGameplayManager::IsFTUEPuzzle() const {
    return IsFTUELevel() && _currentGameboardIndex == 0;
}

// ---- bus records

void ZibBaseGameplayManager::RegisterEvents() {
    BaseManager::RegisterEvents();
    using B = ZibGameplayEvents::Boosters;
    using G = CoreEvents::Gameplay;
    using M = ZibBaseGameplayManager;
    // The first list holds listeners, the second the answers to requests. All are bound to this
    // instance by plain pointer, so they must be removed before the manager goes; Dispose removes
    // what is still assigned. RemoveScrewEnd and HammerEnd are also triggered by this class, so
    // those handlers run for endings it starts itself.
    RegisterEventDTOs(
        {
            Listen(G::Trigger_RetryPuzzle, EventListener::Bind(this, &M::OnRetryPuzzle)),
            Listen(G::Trigger_RetryGame, EventListener::Bind(this, &M::OnRetryGame)),
            Listen(G::Trigger_ForcePuzzleComplete, EventListener::Bind(this, &M::PuzzleCompleted)),
            Listen(G::Trigger_ForceLevelComplete, EventListener::Bind(this, &M::ForceLevelCompleted)),
            Listen(ZibGameplayEvents::Trigger_DisableTime, EventListener::Bind(this, &M::OnDisableTime)),
            Listen(ZibGameplayEvents::Trigger_BeforeScrewPlaced,
                   EventListener::Bind(this, &M::OnBeforeScrewPlaced)),
            Listen(ZibGameplayEvents::Trigger_AfterScrewPlaced,
                   EventListener::Bind(this, &M::OnAfterScrewPlaced)),
            Listen(ZibGameplayEvents::Trigger_AfterPhysicsPieceRemoved,
                   EventListener::Bind(this, &M::OnAfterPhysicsPieceRemoved)),
            Listen(B::Trigger_UndoStart, EventListener::Bind(this, &M::OnBoosterUndoStart)),
            Listen(B::Trigger_RemoveScrewStart, EventListener::Bind(this, &M::OnBoosterRemoveScrewStart)),
            Listen(B::Trigger_RemoveScrewEnd, EventListener::Bind(this, &M::OnBoosterRemoveScrewEnd)),
            Listen(B::Trigger_LightingZapStart, EventListener::Bind(this, &M::OnBoosterLightingZapStart)),
            Listen(B::Trigger_SubtractAdditionalTime,
                   EventListener::Bind(this, &M::OnPenaltySubtractAdditionalTime)),
            Listen(B::Trigger_AddAdditionalTime, EventListener::Bind(this, &M::OnBoosterAddAdditionalTime)),
            Listen(B::Trigger_HammerStart, EventListener::Bind(this, &M::OnBoosterHammerStart)),
            Listen(B::Trigger_HammerEnd, EventListener::Bind(this, &M::OnBoosterHammerEnd)),
            Listen(B::Trigger_ReplayStart, EventListener::Bind(this, &M::OnBoosterReplayStart)),
            Listen(B::Trigger_UnlockHoleRequested, EventListener::Bind(this, &M::OnUnlockHoleRequested)),
            Listen(B::Trigger_UnlockHole, EventListener::Bind(this, &M::OnPowerupUnlockHole)),
            Listen(ZibGameplayEvents::Trigger_ResumeGame, EventListener::Bind(this, &M::OnResumeGame)),
        },
        {
            Answer(G::Request_IsLevelEditorMode, RequestHandler::Bind(this, &M::RequestIsLevelEditorMode)),
            Answer(G::Request_IsFTUEPuzzle, RequestHandler::Bind(this, &M::RequestIsFTUEPuzzle)),
            Answer(ZibGameplayEvents::Request_IsPaused, RequestHandler::Bind(this, &M::RequestIsPaused)),
            Answer(B::Request_IsRemoveScrewOn, RequestHandler::Bind(this, &M::RequestIsRemoveScrewOn)),
            Answer(B::Request_IsRemovePhysicsPieceOn,
                   RequestHandler::Bind(this, &M::RequestIsRemovePhysicsPieceOn)),
            Answer(B::Request_UsageCountForpowerup,
                   RequestHandler::Bind(this, &M::RequestUsageCountForPowerup)),
            Answer(ZibGameplayEvents::Request_WindDirection,
                   RequestHandler::Bind(this, &M::RequestWindDirection)),
            Answer(ZibGameplayEvents::Request_EnviromentEffectActive,
                   RequestHandler::Bind(this, &M::RequestEnviromentEffectActive)),
        });
}

Platform::Value ZibBaseGameplayManager::RequestIsLevelEditorMode(const Platform::ArgsPtr& /*args*/) {
    return Platform::Value(IsLevelEditorMode());
}

Platform::Value ZibBaseGameplayManager::RequestIsFTUEPuzzle(const Platform::ArgsPtr& /*args*/) {
    return Platform::Value(IsFTUEPuzzle());
}

Platform::Value ZibBaseGameplayManager::RequestIsPaused(const Platform::ArgsPtr& /*args*/) {
    return Platform::Value(_isPaused);
}

Platform::Value ZibBaseGameplayManager::RequestIsRemoveScrewOn(const Platform::ArgsPtr& /*args*/) {
    return Platform::Value(_isRemovingScrew);
}

Platform::Value ZibBaseGameplayManager::RequestIsRemovePhysicsPieceOn(const Platform::ArgsPtr& /*args*/) {
    return Platform::Value(_isRemovingPhysicsPiece);
}

Platform::Value ZibBaseGameplayManager::RequestUsageCountForPowerup(const Platform::ArgsPtr& args) {
    const auto type = Extensions::GetNextArgAndDispose<PowerupType>(args);
    return Platform::Value(RequestPowerupUsageCount(type));
}

Platform::Value ZibBaseGameplayManager::RequestWindDirection(const Platform::ArgsPtr& /*args*/) {
    // The cast covers both a missing effect and one of another type. Without a controller or a
    // wind effect the answer is the zero vector, so callers need no separate check for wind.
    if (_gameEnvironmentalEffects) {
        if (auto wind = std::dynamic_pointer_cast<WindEnvironmentalEffect>(
                _gameEnvironmentalEffects->GetEffect(EnvironmentalEffect::EffectNames::Wind))) {
            return Platform::Value(wind->GetWindDirection());
        }
    }
    return Platform::Value(Platform::Vector2::zero());
}

Platform::Value ZibBaseGameplayManager::RequestEnviromentEffectActive(const Platform::ArgsPtr& args) {
    const auto effect = Extensions::GetNextArgAndDispose<EnvironmentalEffect::EffectNames>(args);
    // An effect counts as active as soon as the controller returns one for that name; whether it
    // is running at the moment is not asked.
    return Platform::Value(_gameEnvironmentalEffects &&
                           _gameEnvironmentalEffects->GetEffect(effect) != nullptr);
}

void ZibBaseGameplayManager::OnDisableTime(const Platform::ArgsPtr& /*args*/) {
    // Stops the countdown and also the accumulated play time in DoUpdate, and with it the delay
    // before the skip-level ad. _disableTimer is narrower: it holds the countdown while play time
    // goes on accumulating.
    _disableTimeCheck = true;
}

void ZibBaseGameplayManager::OnBeforeScrewPlaced(const Platform::ArgsPtr& args) {
    // The hole itself is not used; the call is there for what it does with the arguments.
    Extensions::GetNextArgAndDispose<std::shared_ptr<GameboardHole>>(args);
    // The snapshot has to be taken before the screw lands, so that undo leads back to the board as
    // it was before the move.
    GameboardHistorySaveState();
}

void ZibBaseGameplayManager::OnAfterScrewPlaced(const Platform::ArgsPtr& args) {
    Extensions::GetNextArgAndDispose<std::shared_ptr<GameboardHole>>(args);
    UpdateHammerEnabled();
    UpdateRemoveScrewEnabled();
}

void ZibBaseGameplayManager::OnAfterPhysicsPieceRemoved(const Platform::ArgsPtr& args) {
    Extensions::GetNextArgAndDispose<std::shared_ptr<PhysicsPiece>>(args);
    // A plate that has gone may have uncovered a hole, so the check runs now instead of waiting
    // for the interval. An open hole lifts the out-of-moves state in this one call.
    CheckIsPlayerOutOfMoves();
}

void ZibBaseGameplayManager::OnResumeGame(const Platform::ArgsPtr& /*args*/) {
    ResumeGame();
}

// ---- pause and play

void ZibBaseGameplayManager::PauseGame() {
    // Leaves _isPausedFromPopup and _isPausedFromCode alone: the caller records the reason, and
    // that reason decides who may resume.
    HaltPhysics();
    _isPaused = true;
}

void ZibBaseGameplayManager::ResumeGame() {
    // The pause from code is lifted first. If a popup is still showing or queued, the game stays
    // paused but the popup becomes the reason, so DoUpdate resumes play by itself once the popup
    // is gone.
    _isPausedFromCode = false;
    if (Bus().Request<bool>(CoreEvents::UI::Request_IsPopupShowingOrInQueue)) {
        _isPausedFromPopup = true;
        PauseGame();
        return;
    }
    _isPausedFromPopup = false;
    RunPhysics();
    _isPaused = false;
}

void ZibBaseGameplayManager::OnRetryGame(const Platform::ArgsPtr& /*args*/) {
    // Freezes play only: with _isPaused set, DoUpdate still watches for popups but returns before
    // the countdown, the fallen plates and the touches.
    HaltPhysics();
    _isPaused = true;
}

void ZibBaseGameplayManager::OnRetryPuzzle(const Platform::ArgsPtr& /*args*/) {
    HaltPhysics();
    _isPaused = true;
}

void ZibBaseGameplayManager::ForceLevelCompleted(const Platform::ArgsPtr& args) {
    // Set before the completion runs, so that anything asking during it sees board index 1;
    // IsFTUEPuzzle, for one, then answers false.
    _currentGameboardIndex = 1;
    PuzzleCompleted(args);
}

void ZibBaseGameplayManager::PuzzleCompleted(const Platform::ArgsPtr& /*args*/) {
    // Reached from the bus, from ForceLevelCompleted and from DoUpdate when no active plate is
    // left, so a disposed manager has to be turned away here.
    if (IsDisposed()) {
        return;
    }
    HaltPhysics();
    _isPaused = true;
    // Set before the triggers below, and also what keeps DoUpdate from completing the same board
    // again while its list of plates stays empty.
    _isPuzzleCompleted = true;
    // A booster mode still open is closed through its bus event and not by clearing the flag, so
    // that OnBoosterRemoveScrewEnd and other listeners see the same ending as usual. The hammer
    // below is handled the same way.
    if (_isRemovingScrew) {
        Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_RemoveScrewEnd);
    }
    if (_isRemovingPhysicsPiece) {
        Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_HammerEnd);
    }
    if (Live(_gameboard)) {
        _gameboard->DisableAllPhysics();
    }
}

void ZibBaseGameplayManager::HandleTimeUp() {
    if (_gameEnvironmentalEffects) {
        _gameEnvironmentalEffects->StopAll();
    }
    HaltPhysics();
    _isPaused = true;
    // Keeps the countdown and the out-of-moves check off even if _isPaused is cleared, for as long
    // as the flag stays set.
    _hasTimeUp = true;
    // Raised before the popup data is filled, so the first time-up on a puzzle counted from 0
    // reports 1.
    _outOfTimeCount += 1;

    auto dto = std::make_shared<UI::Popups::TimeOverPopupDTO>();
    dto->LevelID = _levelIndex;
    dto->PuzzleIndex = _currentGameboardIndex;
    dto->TimesShownThisPuzzle = _outOfTimeCount;
    _timeOverPopupID = dto->UniqueID();
    auto& bus = Bus();
    bus.Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(TimeOverPopupName), dto);

    const int rank = bus.Request<int>(ZiBPlatformEvents::User::Request_ReplayRank);
    const auto modifier = bus.Request<std::string>(ZibGameplayEvents::Request_ActiveEnvironmentalModifier);
    bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent, std::string(PuzzleTimeUpAnalyticEvent),
                PropertyLogList{{"level", _levelIndex},
                                {"isReplayMode", _isReplayModeActive},
                                {"replayModeRank", rank},
                                {"puzzleIndex", _currentGameboardIndex},
                                {"totalTime", _totalBoardTime},
                                {"activeEnvModifier", modifier}});
}

void ZibBaseGameplayManager::TriggerShowSkipLevelAd() {
    // Called both when play time passes the delay and when the player is found out of moves;
    // _hasShownSkipLevelAd lets the first successful call win. With a start index of 2, boards 0
    // and 1 return here without setting the flag, so a later board can still show the ad.
    if (!_gameplaySettings || _currentGameboardIndex < _gameplaySettings->ShowSkipLevelAdStartPuzzleIndex ||
        _hasShownSkipLevelAd) {
        return;
    }
    _hasShownSkipLevelAd = true;
    Bus().Trigger(ZibGameplayEvents::Trigger_ShowSkipLevelAd);
}

void ZibBaseGameplayManager::CheckIsPlayerOutOfMoves() {
    if (_gameplaySettings) {
        // Restarted at the top, so a check caused by a removed plate also pushes the next timed
        // one back by a full interval.
        _timeToCheckOutOfMoves = _gameplaySettings->IntervalToCheckOutOfMoves;
    }
    if (!Live(_gameboard)) {
        return;
    }
    auto config = ZibGameplayLocalConfiguration::Instance();
    const float radius = config ? config->RealGameboardHolePhysicsPieceDetectRadius() : 0.0f;
    // Starts as out of moves and is cleared by a single hole that is empty, unlocked and not
    // covered. A board with no empty, unlocked hole at all therefore counts as out of moves.
    bool candidate = true;
    for (const auto& hole : _gameboard->GameboardHoles) {
        // Such holes cannot take a screw, so they say nothing either way. With five holes, three
        // filled, one locked and one empty but covered, the candidate stays true.
        if (!Live(hole) || hole->IsFilled() || hole->IsLocked()) {
            continue;
        }
        if (!hole->CheckIsHoleBlocked(radius, _holeScratch)) {
            candidate = false;
        }
    }
    _holeScratch.clear();

    // The result agrees with the published state, so there is nothing to announce. Dropping the
    // pre-detection here means a suspicion has to be confirmed by the very next check.
    if (candidate == _isOutOfMoves) {
        _isOutOfMovesPreDetected = false;
        return;
    }
    if (candidate) {
        // The first blocked result is only noted and the second in a row confirms it, so a plate
        // swinging over the last open hole does not raise a false alarm. For blocked, open,
        // blocked, blocked the state changes at the fourth check.
        if (!_isOutOfMovesPreDetected) {
            _isOutOfMovesPreDetected = true;
            return;
        }
        _isOutOfMovesPreDetected = false;
        _isOutOfMoves = true;
        TriggerShowSkipLevelAd();
    } else {
        _isOutOfMovesPreDetected = false;
        _isOutOfMoves = false;
    }
    // Reached on a real change of state only, so listeners do not get the same value repeated at
    // every interval.
    Bus().Trigger(ZibGameplayEvents::Trigger_OutOfMovesChanged, _isOutOfMoves);
}

void ZibBaseGameplayManager::GameboardHistorySaveState() {
    if (_gameboardHistory) {
        _gameboardHistory->SaveState();
    }
    UpdateUndoEnabled();
}

// ---- the per-frame step

void ZibBaseGameplayManager::DoUpdate() {
    if (IsDisposed()) {
        return;
    }
    BaseManager::DoUpdate();
    auto& bus = Bus();

    // Asked every frame, since popups come and go outside this class. A pause made here is marked
    // as the popup's, and only such a pause is lifted here. If _isPausedFromCode is also set, the
    // closing popup changes nothing and play waits for ResumeGame.
    const bool popupShowing = bus.Request<bool>(CoreEvents::UI::Request_IsPopupShowingOrInQueue);
    if (popupShowing && !_isPausedFromPopup) {
        _isPausedFromPopup = true;
        PauseGame();
    } else if (!popupShowing && !_isPausedFromCode && _isPausedFromPopup) {
        _isPausedFromPopup = false;
        ResumeGame();
    }

    // Must stay below the popup check: a paused game returns here, and would otherwise not notice
    // that the popup has closed. The code below, including RemoveFallenElements, relies on the
    // board and the settings tested here.
    if (!Live(_gameboard) || !_gameboard->IsReady() || _isPaused || !_gameplaySettings) {
        return;
    }
    const auto& settings = *_gameplaySettings;
    const float frameTime = Platform::Time::deltaTime();

    // The end time is wall-clock time, so it runs on during a pause and a combo can expire on the
    // first frame afterwards. With a reset time of 2000 ms, plates falling at 0 s and 1.5 s make a
    // combo of 2 that ends after 3.5 s. The event goes out before the count is cleared because it
    // carries the final count.
    if (settings.ComboEnabled && _currentDestroyCombo > 0 && Platform::DateTime::UtcNow() > _comboEndTime) {
        bus.Trigger(ZibGameplayEvents::Trigger_DestroyComboReset, _currentDestroyCombo, _lastComboPosition);
        _currentDestroyCombo = 0;
    }

    // Time stands still while the player is choosing a screw or a plate for a booster, so using
    // one costs no board time.
    if (!_isRemovingScrew && !_isRemovingPhysicsPiece && !_disableTimeCheck && !_hasTimeUp) {
        _accumulatedTime += frameTime;
        if (!_disableTimer) {
            SetBoardTime(BoardTime() - frameTime);
            if (BoardTime() <= 0.0f) {
                // The clock reads 0 when the time is up, whatever part of a second the last published
                // whole-second step left on it.
                _boardTime = 0.0f;
                if (_boardTimeReactiveProperty) {
                    _boardTimeReactiveProperty->SetValue(0.0f);
                }
                HaltPhysics();
                _isPaused = true;
                HandleTimeUp();
                // Ends the frame here, so a last plate leaving the screen in this same frame no
                // longer completes the puzzle.
                return;
            }
            // The condition holds on every remaining frame; the flag limits the warning to one
            // sound.
            if (BoardTime() <= TimeRunningOutSeconds && !_timeUpSFXPlayed) {
                _timeUpSFXPlayed = true;
                bus.Trigger(CoreEvents::Audio::Trigger_AudioPlay, AudioTypeId::SFX_TimeRunningOut);
            }
        }
        if (!_hasShownSkipLevelAd && _accumulatedTime > settings.ShowSkipLevelAdDelaySeconds) {
            TriggerShowSkipLevelAd();
        }
    }

    // Comes before the empty-board test, so the fall of the last plate completes the puzzle in the
    // same frame.
    RemoveFallenElements();

    if (_gameboard->ActivePhysicsPieces.empty() && !_isPuzzleCompleted) {
        PuzzleCompleted(std::make_shared<Platform::Args>());
    }

    // The flags are tested again because PuzzleCompleted may have just set them. The timer runs
    // only while both plates and screws are in play, and CheckIsPlayerOutOfMoves winds it up
    // again.
    if (!_isPaused && !_isPuzzleCompleted && !_hasTimeUp && !_isRemovingPhysicsPiece && !_isRemovingScrew &&
        _checkPlayerOutOfMovesEnabled && Live(_gameboard) && !_gameboard->ActivePhysicsPieces.empty() &&
        !_gameboard->ActiveScrews.empty()) {
        _timeToCheckOutOfMoves -= frameTime;
        if (_timeToCheckOutOfMoves <= 0.0f) {
            CheckIsPlayerOutOfMoves();
        }
    }

    // Touches come last, so they meet a board from which the fallen plates have already been
    // taken.
    UpdateScreenTouches();
}

void ZibBaseGameplayManager::RemoveFallenElements() {
    if (!_cameraScreenRectProvider || _cameraScreenRectProvider->IsDestroyed()) {
        return;
    }
    // Read without a null check, like _gameboard below: DoUpdate has tested both, and any other
    // caller must do the same.
    const auto& settings = *_gameplaySettings;
    const auto screenRect = _cameraScreenRectProvider->ScreenRect();
    auto& bus = Bus();

    // Fallen plates are collected first and removed in a second pass, because
    // DestroyPhysicsPieceFromOutsideScreen erases from the very list being walked. The list is
    // kept as a member and cleared instead of being created every frame.
    _fallenPieces.clear();
    auto& active = _gameboard->ActivePhysicsPieces;
    for (std::size_t i = 0; i < active.size(); ++i) {
        const auto piece = active[i];
        if (!Live(piece) || !piece->IsSimulated() || !Live(piece->Collider) ||
            !CustomGameUtils::IsColliderOutsideScreen(*piece->Collider, screenRect)) {
            continue;
        }
        bus.Trigger(CoreEvents::Audio::Trigger_AudioPlay, AudioTypeId::SFX_BlockFall);
        // Not awaited: the position is read during this call, so the plate can be switched off
        // below while the effect is still loading.
        PhysicsPieceFallFX(piece->transform(), PhysicsPieceFallFXKey).Forget();
        _fallenPieces.push_back(piece);
        if (settings.ComboEnabled) {
            // Counted per plate, not per frame: two plates leaving together raise the combo from 0
            // to 2 with two events. Each one also restarts the reset time from now.
            _currentDestroyCombo += 1;
            _lastComboPosition = piece->transform().position();
            bus.Trigger(ZibGameplayEvents::Trigger_DestroyComboIncrement, _currentDestroyCombo,
                        _lastComboPosition, settings.ComboTargets);
            _comboEndTime = Platform::DateTime::UtcNow().AddMilliseconds(settings.ComboResetTimeMS);
        }
    }
    // Noted before the list is cleared, because the hammer update at the end depends on it.
    const bool pieceFell = !_fallenPieces.empty();
    for (auto it = _fallenPieces.rbegin(); it != _fallenPieces.rend(); ++it) {
        DestroyPhysicsPieceFromOutsideScreen(*it);
    }
    _fallenPieces.clear();

    _fallenObstacles.clear();
    // Boulders follow the same two passes but play no fall sound here, add nothing to the combo
    // and do not count for snow blockers. Static ones are skipped.
    for (const auto& obstacle : _gameboard->Obstacles) {
        if (!Live(obstacle) || !obstacle->IsSimulated() || obstacle->IsStatic() ||
            !Live(obstacle->Collider) ||
            !CustomGameUtils::IsColliderOutsideScreen(*obstacle->Collider, screenRect)) {
            continue;
        }
        PhysicsPieceFallFX(obstacle->transform(), BoulderFallFXKey).Forget();
        _fallenObstacles.push_back(obstacle);
    }
    for (auto it = _fallenObstacles.rbegin(); it != _fallenObstacles.rend(); ++it) {
        DestroyObstacle(*it);
    }
    _fallenObstacles.clear();

    if (pieceFell) {
        UpdateHammerEnabled();
        // With no freely moving plate left the hammer has no target, so its mode is closed through
        // the bus; otherwise the countdown would stay stopped.
        if (_isRemovingPhysicsPiece && !_gameboard->HasFreeMovingPhysicsPieces()) {
            bus.Trigger(ZibGameplayEvents::Boosters::Trigger_HammerEnd);
        }
    }
}

// ---- fallen elements

Platform::Task<> ZibBaseGameplayManager::PhysicsPieceFallFX(const Platform::Transform& pieceTransform,
                                                            std::string templateName) {
    // The coroutine is static and takes its arguments by value: the shared pointer keeps the
    // manager alive across the await, and the copied position does not depend on the plate any
    // more.
    return PhysicsPieceFallFXRun(Self(), pieceTransform.position(), std::move(templateName));
}

Platform::Task<> ZibBaseGameplayManager::PhysicsPieceFallFXRun(std::shared_ptr<ZibBaseGameplayManager> self,
                                                               Platform::Vector3 position,
                                                               std::string templateName) {
    // The callers forget the task, so a failure has to be caught and logged here to be noticed.
    try {
        float x = position.x;
        float y = position.y;
        if (self->_cameraScreenRectProvider && !self->_cameraScreenRectProvider->IsDestroyed()) {
            const auto rect = self->_cameraScreenRectProvider->ScreenRect();
            // A plate that left sideways gets its effect at the nearest screen edge, where it can
            // be seen.
            if (x < rect.x) {
                x = rect.x;
            } else if (x > rect.x + rect.width) {
                x = rect.x + rect.width;
            }
            auto record =
                Bus().Request<std::shared_ptr<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>>(
                    CoreEvents::PersistentUserData::Request_GetPUDObject);
            const float offset = record && record->BNRAFU ? 0.0f : FallFXBottomOffsetPixels;
            if (rect.width > 0.0f) {
                // Screen width divided by rect width gives pixels per world unit, which turns the
                // offset into world units. At 1080 pixels over 10.8 units, that is 100 per unit,
                // and an offset of 50 pixels lifts the lowest point 0.5 above the bottom edge. The
                // test above prevents a division by zero.
                const float lowest =
                    rect.y + offset / (static_cast<float>(Platform::Screen::width()) / rect.width);
                if (y < lowest) {
                    y = lowest;
                }
            }
        }
        // The effect is placed beside the board, not under it, so it does not take on the board's
        // own scale or rotation.
        Platform::Transform* parent =
            Live(self->_gameboard) ? self->_gameboard->transform().parent() : nullptr;
        auto load = GeneralUtils::LoadAndInstantiateTemplateAsync(templateName, parent,
                                                                  self->ManagerCancellationToken());
        auto effect = co_await load;
        // Loading takes time, so the result is tested again before its transform is touched.
        if (effect && !effect->IsDestroyed()) {
            effect->transform().SetPosition({x, y, 0.0f});
        }
    } catch (const std::exception& e) {
        CustomLogger::LogError(self.get(), fmt::format("ZibBaseGameplayManager {0} exception: {1}",
                                                       templateName, Platform::DescribeException(e)));
    }
}

void ZibBaseGameplayManager::DestroyPhysicsPieceFromOutsideScreen(
    const std::shared_ptr<PhysicsPiece>& physicsPiece) {
    if (!physicsPiece) {
        return;
    }
    if (_gameboard) {
        // Pass a pointer that is not itself an element of this list: erasing shifts the elements,
        // and physicsPiece is still used below. The callers' separate list of fallen plates meets
        // this.
        std::erase(_gameboard->ActivePhysicsPieces, physicsPiece);
    }
    // The plate leaves the active list and is switched off, but its object is not destroyed here.
    physicsPiece->gameObject().SetActive(false);
    physicsPiece->SetIsSimulated(false);
    CheckFrontBlockersCountForPhysicsPiece(physicsPiece);
    Platform::Console::Log("Physics piece destroyed. physicsPiece: " + physicsPiece->name());
}

void ZibBaseGameplayManager::DestroyObstacle(const std::shared_ptr<PhysicsActor>& actor) {
    if (!actor) {
        return;
    }
    if (_gameboard) {
        std::erase(_gameboard->Obstacles, actor);
    }
    actor->DisableThis();
    Platform::Console::Log("Physics piece destroyed. physicsPiece: " + actor->name());
}

void ZibBaseGameplayManager::CheckFrontBlockersCountForPhysicsPiece(
    const std::shared_ptr<PhysicsPiece>& physicsPiece) {
    if (!Live(_gameboard) || !physicsPiece) {
        return;
    }
    // Both sides are board-local layer indices, not sorting-layer ids. Every live blocker counting
    // this layer goes down by one, so two blockers on the same layer both react to one plate.
    const int layer = physicsPiece->LayerIndex();
    for (const auto& blocker : _gameboard->SnowBlockers) {
        if (Live(blocker) && blocker->TargetLayerIndex() == layer) {
            blocker->DecreaseCounter();
        }
    }
}

// ---- disposal

void ZibBaseGameplayManager::DisposeReactiveValues() {
    // The property exists only after the first SetBoardTime, hence the test. Resetting it means a
    // later SetBoardTime would build and announce a new one.
    if (_boardTimeReactiveProperty) {
        _boardTimeReactiveProperty->Dispose();
        _boardTimeReactiveProperty.reset();
    }
    _boosterUndoEnabled.Dispose();
    _boosterRemoveScrewEnabled.Dispose();
    _boosterHammerEnabled.Dispose();
}

bool ZibBaseGameplayManager::Dispose() {
    RunPhysics();
    // Gravity belongs to the physics engine and not to the board, so a changed value would
    // otherwise carry over into whatever is played next.
    Platform::Physics2D::SetGravity({0.0f, -9.8f});
    if (Live(_gameboard)) {
        Platform::Destroy(_gameboard->gameObject());
    }
    DisposeReactiveValues();
    const bool result = BaseManager::Dispose();
    // A screen that never answered must not keep the set-up waiting; cancelled once the manager counts as
    // disposed, so the set-up ends quietly.
    if (_gameplayScreenShown) {
        // The source is copied out and the member cleared before cancelling, because cancelling
        // may resume the waiting code at once, and that code should find the member already empty.
        auto source = *_gameplayScreenShown;
        _gameplayScreenShown.reset();
        source.TrySetCanceled();
    }
    // The listeners went live before the first board was set up, so a manager disposed before (or
    // without) completing its start-up still holds them.
    if (_areEventListenersAssigned) {
        RemoveEventListeners();
    }
    if (_areEventRequestsAssigned) {
        RemoveEventRequests();
    }
    return result;
}

} // namespace ZiBPlatform::Gameplay
