// The boosters of the base gameplay manager: the per-puzzle use counters and limits, the enable rule of the
// booster buttons, and the handlers of Undo, RemoveScrew, Hammer, LightningZap, extra time and its penalty,
// Replay and the unlockable hole.
#include "Scripts/Gameplay/ZibBaseGameplayManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/TalvirUtils/GeneralUtils.h"
#include "Platform/Console/Console.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Guid.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/GameboardHistory.h"
#include "Scripts/Gameplay/GameboardHole.h"
#include "Scripts/Gameplay/GameplayInternal.h"
#include "Scripts/Gameplay/IceBlocker.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/Screw.h"
#include "Scripts/Gameplay/SnowBlocker.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupConfigDTO.h"
#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"
#include "Scripts/UIScripts/Popups/UnlockGameboardHolePopupDTO.h"

#include <algorithm>
#include <fmt/format.h>

namespace ZiBPlatform::Gameplay {

using Managers::PowerupType;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Settings::Audio::AudioTypeId;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using VIDazedize::Utils::GeneralUtils;
using ZiBPlatform::Events::ZibGameplayEvents;
using ZiBPlatform::Events::ZiBPlatformEvents;

namespace {

using Internal::Bus;
using Internal::Live;

// Wraps the bus event for sounds, so the handlers below name only the sound and stay independent
// of the audio code.
void PlayAudio(AudioTypeId sound) {
    Bus().Trigger(CoreEvents::Audio::Trigger_AudioPlay, sound);
}

// The payload order is amplitude, then duration. The hammer sends 1.0 and 0.25, a strong short
// pulse; the lightning charge sends 0.25 and 0.75, a weak long one.
void HapticConstant(float amplitude, float duration) {
    Bus().Trigger(CoreEvents::Haptic::Trigger_HapticConstantFeedback, amplitude, duration);
}

// Appends only a value not yet present and keeps the first-seen order. Each call is a linear scan,
// which suits the short lists of pieces and layer indices it is used on. Pieces are compared by
// pointer, so two entries are equal only when they are the same object.
template <class T>
void AddDistinct(std::vector<T>& values, const T& value) {
    if (std::find(values.begin(), values.end(), value) == values.end()) {
        values.push_back(value);
    }
}

} // namespace

// ---- counters, limits and the enable rule

int ZibBaseGameplayManager::RequestPowerupUsageCount(PowerupType type) const {
    try {
        // Looks the type up with find, so asking about an unused power-up gives 0 without adding
        // an entry to the map.
        const auto it = _powerupCounts.find(type);
        return it == _powerupCounts.end() ? 0 : it->second;
    } catch (const std::exception& e) {
        CustomLogger::LogError(this,
                               fmt::format("ZibBaseGameplayManager RequestPowerupUsageCount exception: {0}",
                                           Platform::DescribeException(e)));
        // A failed lookup counts as no use, so the limit check then sees 0 and the booster stays
        // available.
        return 0;
    }
}

// A type seen for the first time starts at 0, so its first use stores 1. No limit is tested here:
// the Undo, RemoveScrew and Hammer handlers ask HasPowerupHitLimit before they start.
void ZibBaseGameplayManager::IncrementPowerupUsage(PowerupType type) {
    _powerupCounts[type] += 1;
}

// Compares the uses counted so far with the configured maximum. With MaxAllowed 3, counts 0 to 2
// still allow a use and the count of 3 reaches the limit. A maximum of zero or less means
// unlimited, and the level editor skips the check before any bus request is made.
bool ZibBaseGameplayManager::HasPowerupHitLimit(PowerupType type) {
    if (IsLevelEditorMode()) {
        return false;
    }
    auto config = Bus().Request<std::shared_ptr<Managers::PowerupConfigDTO>>(
        ZiBPlatformEvents::Powerups::Request_PowerupData, type);
    // Without a configuration for the type there is no limit to apply.
    if (!config || config->MaxAllowed <= 0) {
        return false;
    }
    return RequestPowerupUsageCount(type) >= config->MaxAllowed;
}

// Must run after both a history change and a counter change, since the result depends on the two.
// When nothing can be reverted the limit is not asked for, which saves the bus request.
void ZibBaseGameplayManager::UpdateUndoEnabled() {
    const bool canRevert = _gameboardHistory && _gameboardHistory->CanRevert();
    _boosterUndoEnabled.SetValue(canRevert && !HasPowerupHitLimit(PowerupType::Undo));
}

// The hammer needs a piece that moves freely, so the button goes off when the board has none, even
// with uses left.
void ZibBaseGameplayManager::UpdateHammerEnabled() {
    const bool freeMoving = Live(_gameboard) && _gameboard->HasFreeMovingPhysicsPieces();
    _boosterHammerEnabled.SetValue(freeMoving && !HasPowerupHitLimit(PowerupType::Hammer));
}

// Needs at least one active screw on a live board; removing the last one therefore switches the
// button off whatever the counter says.
void ZibBaseGameplayManager::UpdateRemoveScrewEnabled() {
    const bool hasScrew = Live(_gameboard) && !_gameboard->ActiveScrews.empty();
    _boosterRemoveScrewEnabled.SetValue(hasScrew && !HasPowerupHitLimit(PowerupType::RemoveScrew));
}

// Does nothing in the base class. The handlers call it at the point where a use counts, so a
// subclass that reports uses only has to override it.
void ZibBaseGameplayManager::SendPowerupUsedAnalytic(PowerupType /*type*/,
                                                     const std::string& /*correlationID*/) {}

// The counterpart for entering selection mode, called by RemoveScrew and Hammer when the player
// still has to pick a target; also empty here.
void ZibBaseGameplayManager::SendPowerupPowerupSelectionEnteredAnalytic(
    PowerupType /*type*/, const std::string& /*correlationID*/) {}

// ---- Undo

void ZibBaseGameplayManager::OnBoosterUndoStart(const Platform::ArgsPtr& args) {
    const auto correlationID = Extensions::GetNextArgAndDispose<std::string>(args);
    // The button should already be off in this state, so the event is logged and dropped without
    // counting a use.
    if (!_gameboardHistory || !_gameboardHistory->CanRevert()) {
        Platform::Console::LogError("Cannot revert gameboard state. This should not happen.");
        return;
    }
    if (HasPowerupHitLimit(PowerupType::Undo)) {
        return;
    }
    // Drops the selection before the board is put back, so no screw stays selected across the
    // revert.
    if (Live(_gameboard)) {
        _gameboard->SetActiveScrew(nullptr);
    }
    _gameboardHistory->RevertState();
    // Counted before the buttons are worked out again, so the use that reaches the limit disables Undo.
    IncrementPowerupUsage(PowerupType::Undo);
    UpdateUndoEnabled();
    UpdateHammerEnabled();
    SendPowerupUsedAnalytic(PowerupType::Undo, correlationID);
    // The revert can change which moves are open, so the out-of-moves state is worked out again
    // for the restored board.
    CheckIsPlayerOutOfMoves();
}

// ---- RemoveScrew

void ZibBaseGameplayManager::OnBoosterRemoveScrewStart(const Platform::ArgsPtr& args) {
    // Leaves before anything changes: no snapshot, no selection mode. A later end event then finds
    // the mode off and is rejected as well.
    if (HasPowerupHitLimit(PowerupType::RemoveScrew)) {
        return;
    }
    // The snapshot is taken before a screw is picked, so Undo can bring back the board as it was
    // before the booster.
    GameboardHistorySaveState();
    const auto correlationID = Extensions::GetNextArgAndDispose<std::string>(args);
    // Kept until the end handler, which gets no id of its own from its arguments and needs this
    // one to report the use.
    _powerupCorrelationIDMapping[PowerupType::RemoveScrew] = correlationID;
    // Off while the player picks a screw, so the booster cannot be started again from its button;
    // the end handler works the state out afresh.
    _boosterRemoveScrewEnabled.SetValue(false);
    if (Live(_gameboard)) {
        _gameboard->SetActiveScrew(nullptr);
    }
    // The two selection modes exclude each other: starting one clears the other, so a touch has a
    // single meaning.
    _isRemovingScrew = true;
    _isRemovingPhysicsPiece = false;
    if (Live(_gameboard)) {
        for (const auto& screw : _gameboard->ActiveScrews) {
            if (Live(screw)) {
                screw->SetHighlight(true);
            }
        }
    }
    SendPowerupPowerupSelectionEnteredAnalytic(PowerupType::RemoveScrew, correlationID);
}

void ZibBaseGameplayManager::OnBoosterRemoveScrewEnd(const Platform::ArgsPtr& /*args*/) {
    // The mode flag pairs each end with a start. It is cleared further down, so a second end event
    // stops here and the use is counted once.
    if (!_isRemovingScrew) {
        Platform::Console::LogError(
            "Remove screw end called without remove screw start or twice. This should not "
            "happen.");
        return;
    }
    PlayAudio(AudioTypeId::SFX_Booster_RemoveScrew);
    // Counted ahead of the three updates, because they read the counter. With a limit of 1, the
    // count becomes 1 here and UpdateRemoveScrewEnabled then leaves the button off.
    IncrementPowerupUsage(PowerupType::RemoveScrew);
    UpdateUndoEnabled();
    UpdateHammerEnabled();
    UpdateRemoveScrewEnabled();
    _isRemovingScrew = false;
    if (Live(_gameboard)) {
        // Clears the highlight on the screws still active, which undoes what the start handler set
        // on them.
        for (const auto& screw : _gameboard->ActiveScrews) {
            if (Live(screw)) {
                screw->SetHighlight(false);
            }
        }
    }
    // Uses find so that a missing id is reported as an empty string without leaving an entry in
    // the map.
    const auto it = _powerupCorrelationIDMapping.find(PowerupType::RemoveScrew);
    SendPowerupUsedAnalytic(PowerupType::RemoveScrew,
                            it == _powerupCorrelationIDMapping.end() ? std::string() : it->second);
    CheckIsPlayerOutOfMoves();
}

// ---- Hammer

void ZibBaseGameplayManager::OnBoosterHammerStart(const Platform::ArgsPtr& args) {
    if (HasPowerupHitLimit(PowerupType::Hammer)) {
        return;
    }
    const auto correlationID = Extensions::GetNextArgAndDispose<std::string>(args);
    _powerupCorrelationIDMapping[PowerupType::Hammer] = correlationID;
    _boosterHammerEnabled.SetValue(false);
    if (Live(_gameboard)) {
        _gameboard->SetActiveScrew(nullptr);
    }
    // Same exclusion as in RemoveScrew, the other way round: from here a touch picks a piece and
    // not a screw.
    _isRemovingScrew = false;
    _isRemovingPhysicsPiece = true;
    // Saved before the pieces change their look and before one is struck, so the snapshot holds
    // the board with all its pieces.
    GameboardHistorySaveState();
    if (Live(_gameboard)) {
        for (const auto& piece : _gameboard->ActivePhysicsPieces) {
            if (!Live(piece)) {
                continue;
            }
            // Shows the player the valid targets: freely moving pieces stand out and the others
            // are dimmed through DisableView. Changing this test also means checking
            // UpdateHammerEnabled, which relies on the same idea of a freely moving piece.
            if (piece->IsFreeMoving()) {
                piece->HighlightView();
            } else {
                piece->DisableView();
            }
        }
    }
    SendPowerupPowerupSelectionEnteredAnalytic(PowerupType::Hammer, correlationID);
}

void ZibBaseGameplayManager::OnBoosterHammerEnd(const Platform::ArgsPtr& /*args*/) {
    // As with RemoveScrew, the flag lets one end through per start, so neither the sound nor the
    // counter runs twice.
    if (!_isRemovingPhysicsPiece) {
        Platform::Console::LogError(
            "Hammer end called without hammer start or twice. This should not happen.");
        return;
    }
    PlayAudio(AudioTypeId::SFX_Booster_Hammer);
    HapticConstant(1.0f, 0.25f);
    // Counted before UpdateHammerEnabled, so the use that reaches the limit also turns the button
    // off.
    IncrementPowerupUsage(PowerupType::Hammer);
    _isRemovingPhysicsPiece = false;
    UpdateHammerEnabled();
    if (Live(_gameboard)) {
        // Restores every live active piece without asking whether it was highlighted or disabled,
        // since a piece may have started or stopped moving freely in the meantime.
        for (const auto& piece : _gameboard->ActivePhysicsPieces) {
            if (Live(piece)) {
                piece->EnableView();
            }
        }
    }
    const auto it = _powerupCorrelationIDMapping.find(PowerupType::Hammer);
    SendPowerupUsedAnalytic(PowerupType::Hammer,
                            it == _powerupCorrelationIDMapping.end() ? std::string() : it->second);
}

// ---- LightningZap

void ZibBaseGameplayManager::OnBoosterLightingZapStart(const Platform::ArgsPtr& args) {
    // The id is taken out of the arguments before the task starts, as the task runs on after this
    // handler has returned.
    auto correlationID = Extensions::GetNextArgAndDispose<std::string>(args);
    OnBoosterLightingZapStartRun(Self(), std::move(correlationID)).Forget();
}

// The handler does not await this task, so exceptions are caught and logged here; otherwise no
// caller would see them. The id is passed by value so that it lives in the coroutine and not in
// the handler's frame.
Platform::Task<>
ZibBaseGameplayManager::OnBoosterLightingZapStartRun(std::shared_ptr<ZibBaseGameplayManager> self,
                                                     std::string correlationID) {
    try {
        auto zap = self->BoosterLightingZapStart(std::move(correlationID));
        co_await zap;
    } catch (const std::exception& e) {
        CustomLogger::LogError(self.get(),
                               fmt::format("ZibBaseGameplayManager OnBoosterLightingZapStart exception: {0}",
                                           Platform::DescribeException(e)));
    }
}

// Entry for callers that want to await the whole strike. It passes on a shared pointer to the
// manager, which keeps the object alive across the waits.
Platform::Task<> ZibBaseGameplayManager::BoosterLightingZapStart(std::string correlationID) {
    return BoosterLightingZapStartRun(Self(), std::move(correlationID));
}

// Picks a target and takes it out of the board's lists before the first wait, then plays charge,
// strike, fade and explosion, and at the end tests for a solved puzzle. Everything after a wait
// has to allow for a board, target or manager that is gone by then.
Platform::Task<>
ZibBaseGameplayManager::BoosterLightingZapStartRun(std::shared_ptr<ZibBaseGameplayManager> self,
                                                   std::string correlationID) {
    auto board = self->_gameboard;
    if (!Live(board) || board->ActivePhysicsPieces.empty() || !self->_gameplaySettings) {
        co_return;
    }
    // The reference is read only before the first wait, so a later change of the settings pointer
    // cannot affect the rest of the strike.
    const auto& settings = *self->_gameplaySettings;
    // An empty id marks a strike that is neither counted nor reported, while the strike itself
    // runs the same way.
    if (!correlationID.empty()) {
        self->IncrementPowerupUsage(PowerupType::LightningZap);
        self->SendPowerupUsedAnalytic(PowerupType::LightningZap, correlationID);
    }

    // Pieces held in ice are left out as targets at first. A piece under two blockers is listed
    // once.
    std::vector<std::shared_ptr<PhysicsPiece>> frozen;
    for (const auto& blocker : board->IceBlockers) {
        if (!Live(blocker)) {
            continue;
        }
        for (const auto& piece : blocker->FrozenPhysicsPieces) {
            AddDistinct(frozen, piece);
        }
    }
    std::vector<std::shared_ptr<PhysicsPiece>> candidates;
    for (const auto& piece : board->ActivePhysicsPieces) {
        if (Live(piece) && std::find(frozen.begin(), frozen.end(), piece) == frozen.end()) {
            candidates.push_back(piece);
        }
    }
    std::vector<int> snowLayers;
    for (const auto& blocker : board->SnowBlockers) {
        if (Live(blocker)) {
            AddDistinct(snowLayers, blocker->TargetLayerIndex());
        }
    }
    // Layers under snow are dropped here, while their pieces stay in the candidate list; the
    // filter by chosen layer further down keeps them from being hit. With candidates on layers 2,
    // 3 and 5 and snow on 5, the list becomes 2 and 3.
    std::vector<int> layers;
    for (const auto& piece : candidates) {
        const int layer = piece->LayerIndex();
        if (std::find(snowLayers.begin(), snowLayers.end(), layer) == snowLayers.end()) {
            AddDistinct(layers, layer);
        }
    }
    // When ice and snow leave no layer, all live pieces become candidates again, so the booster
    // still finds a target.
    if (layers.empty()) {
        candidates.clear();
        for (const auto& piece : board->ActivePhysicsPieces) {
            if (Live(piece)) {
                candidates.push_back(piece);
                AddDistinct(layers, piece->LayerIndex());
            }
        }
    }
    // The highest index is the front-most layer.
    std::sort(layers.begin(), layers.end(), std::greater<>());
    // Clamped at both ends: a negative setting counts as 0, and a setting above the number of
    // layers takes them all. Layers 2, 5 and 3 sort to 5, 3, 2, and a setting of 2 keeps 5 and 3.
    const auto frontCount =
        std::min(layers.size(), static_cast<std::size_t>(std::max(0, settings.PowerupLightingTargetLayers)));
    const std::vector<int> frontLayers(layers.begin(),
                                       layers.begin() + static_cast<std::ptrdiff_t>(frontCount));
    if (frontLayers.empty()) {
        CustomLogger::LogError(self.get(), "No front layers selected. This should not happen.");
        co_return;
    }
    const auto& allWeights = settings.PowerupLightingTargetLayerRandomWeights;
    // Weights match layers by position, the first belonging to the front-most. The list is cut to
    // the layers at hand, so with two layers and three weights the third cannot be drawn. If there
    // are fewer weights than layers, the layers without one are not chosen.
    const std::vector<int> weights(
        allWeights.begin(),
        allWeights.begin() + static_cast<std::ptrdiff_t>(std::min(frontLayers.size(), allWeights.size())));
    const int chosen = GeneralUtils::GetWeightedRandomIndex(weights);
    // Guards the index into frontLayers, for instance when the weighted draw yields no usable
    // entry.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= frontLayers.size()) {
        co_return;
    }
    std::vector<std::shared_ptr<PhysicsPiece>> onLayer;
    for (const auto& piece : candidates) {
        if (piece->LayerIndex() == frontLayers[static_cast<std::size_t>(chosen)]) {
            onLayer.push_back(piece);
        }
    }
    if (onLayer.empty()) {
        co_return;
    }
    auto target = onLayer[static_cast<std::size_t>(
        Platform::RandomSource::Current()->Range(0, static_cast<int>(onLayer.size())))];

    // Out of play at once: the board no longer uses it and the completion test no longer counts it.
    std::erase(board->AllPhysicsPieces, target);
    std::erase(board->ActivePhysicsPieces, target);
    self->CheckFrontBlockersCountForPhysicsPiece(target);
    target->LightningView();
    PlayAudio(AudioTypeId::SFX_Booster_LightningCharge);
    HapticConstant(0.25f, 0.75f);

    auto token = self->ManagerCancellationToken();
    // Asked after the waits below, because the manager may be cancelled or disposed while the
    // coroutine is suspended. Both captured variables live in the coroutine, so the references
    // stay valid.
    auto stopped = [&self, &token] { return token.IsCancellationRequested() || self->IsDisposed(); };
    auto charge = Platform::Delay(1.0, token);
    co_await charge;

    // Effects go under the board's parent and not under the board, so they do not depend on the
    // board object's own lifetime. Without a live board the parent is null.
    Platform::Transform* parent = Live(board) ? board->transform().parent() : nullptr;
    auto loadStrike = GeneralUtils::LoadAndInstantiateTemplateAsync(LightingZapEffectKey, parent, token);
    auto strike = co_await loadStrike;
    if (stopped()) {
        co_return;
    }
    if (Live(strike) && Live(target)) {
        strike->transform().SetPosition(target->transform().position());
    }
    PlayAudio(AudioTypeId::SFX_Booster_LightningStrike);

    auto hit = Platform::Delay(0.5, token);
    co_await hit;
    if (stopped()) {
        co_return;
    }
    Bus().Trigger(CoreEvents::Haptic::Trigger_HapticFeedback, 1.0f, 1.0f);
    Platform::Vector3 position;
    if (Live(target)) {
        // Taken out of the simulation first, so the piece stays put while it fades and the
        // position read next still fits when the explosion appears.
        target->SetIsSimulated(false);
        position = target->transform().position();
        auto fade = target->Fade(0.0f, 0.1f);
        co_await fade;
        if (stopped()) {
            co_return;
        }
    }

    // Worked out again instead of reusing the earlier pointer, since the board may have been
    // destroyed during the waits.
    Platform::Transform* explosionParent = Live(board) ? board->transform().parent() : nullptr;
    // This load gets an empty token, so cancelling the manager does not interrupt it; the check
    // after it ends the sequence instead.
    auto loadExplosion = GeneralUtils::LoadAndInstantiateTemplateAsync(LightningExplosionKey, explosionParent,
                                                                       Platform::CancellationToken());
    auto explosion = co_await loadExplosion;
    if (stopped()) {
        co_return;
    }
    if (Live(explosion)) {
        // Uses the stored position, so the explosion lands in the right place even if the target
        // has been destroyed since.
        explosion->transform().SetPosition(position);
    }
    if (Live(target)) {
        Platform::Destroy(target->gameObject());
    }

    auto settle = Platform::Delay(1.0, token);
    co_await settle;
    if (stopped()) {
        co_return;
    }
    // Reads the manager's current board and not the local copy, as another one may be in place by
    // now. The strike removed its piece from the lists itself, so it also has to notice when that
    // was the last one; the flag prevents a second completion.
    if (Live(self->_gameboard) && self->_gameboard->ActivePhysicsPieces.empty() &&
        !self->_isPuzzleCompleted) {
        self->PuzzleCompleted(std::make_shared<Platform::Args>());
    }
}

// ---- extra time and its penalty

void ZibBaseGameplayManager::OnBoosterAddAdditionalTime(const Platform::ArgsPtr& args) {
    // With the timer off, extra time has no meaning, so nothing is counted or reported.
    if (_disableTimer) {
        return;
    }
    if (_isPuzzleCompleted) {
        Platform::Console::LogError(
            "Cannot add additional time to a completed puzzle. This should not happen.");
        return;
    }
    // The arguments are read in the order seconds, type, id, and the disposing read has to come
    // last.
    const auto seconds = Extensions::GetNextArg<float>(args);
    const auto type = Extensions::GetNextArg<PowerupType>(args);
    const auto correlationID = Extensions::GetNextArgAndDispose<std::string>(args);
    IncrementPowerupUsage(type);
    SetBoardTime(BoardTime() + seconds);
    // The total grows with the remaining time, so the time used, total minus remaining, stays the
    // same. With 20 of 120 seconds left, adding 60 gives 80 of 180, and 100 are used in both
    // cases.
    _totalBoardTime += seconds;
    SendPowerupUsedAnalytic(type, correlationID);

    auto& bus = Bus();
    const int rank = bus.Request<int>(ZiBPlatformEvents::User::Request_ReplayRank);
    bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent, std::string(AdditionalTimeAddedAnalyticEvent),
                PropertyLogList{{"level", _levelIndex},
                                {"replayModeRank", rank},
                                {"isReplayMode", _isReplayModeActive},
                                {"puzzleIndex", _currentGameboardIndex},
                                {"source", type},
                                {"correlationID", correlationID},
                                {"additionalTime", seconds},
                                {"adjustedcurrentTime", BoardTime()},
                                {"adjustedTotalTime", _totalBoardTime}});
    // Lets the low-time warning sound again when the longer countdown runs down.
    _timeUpSFXPlayed = false;
    if (_hasTimeUp) {
        ResumeGame();
        _hasTimeUp = false;
        // The id is reset after closing, so a later grant of time does not try to close the same
        // popup again.
        if (_timeOverPopupID != NoPopup) {
            bus.Trigger(CoreEvents::UI::Trigger_ClosePopup, _timeOverPopupID);
            _timeOverPopupID = NoPopup;
        }
    }
}

// Shortens only the remaining time and leaves the total alone, so a penalty counts as time used:
// 80 of 180 seconds minus 15 gives 65 of 180, with 115 used instead of 100.
void ZibBaseGameplayManager::OnPenaltySubtractAdditionalTime(const Platform::ArgsPtr& args) {
    const auto seconds = Extensions::GetNextArgAndDispose<float>(args);
    SetBoardTime(BoardTime() - seconds);
}

// ---- Replay

void ZibBaseGameplayManager::OnBoosterReplayStart(const Platform::ArgsPtr& args) {
    const auto correlationID = Extensions::GetNextArgAndDispose<std::string>(args);
    IncrementPowerupUsage(PowerupType::Replay);
    // Stops the physics and sets the pause flag together, so neither the pieces nor the paused
    // state run ahead while the replay gets under way.
    HaltPhysics();
    _isPaused = true;
    SendPowerupUsedAnalytic(PowerupType::Replay, correlationID);
}

// ---- the unlockable hole

void ZibBaseGameplayManager::OnUnlockHoleRequested(const Platform::ArgsPtr& args) {
    // Only opens the popup: no use is counted and the hole stays locked until OnPowerupUnlockHole
    // runs.
    auto hole = Extensions::GetNextArgAndDispose<std::shared_ptr<GameboardHole>>(args);
    auto dto = std::make_shared<UI::Popups::UnlockGameboardHolePopupDTO>();
    dto->LevelID = _levelIndex;
    dto->PuzzleIndex = _currentGameboardIndex;
    // The number of unlocks before this one, so it is 0 for the first request of a puzzle.
    dto->AmountUsedThisPuzzle = RequestPowerupUsageCount(PowerupType::UnlockableHole);
    dto->GameboardHole = std::move(hole);
    // A new id for each request, so separate openings of the popup can be told apart.
    dto->CorrelationID = Platform::Guid::NewGuid().ToString();
    Bus().Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(UnlockGameboardHolePopupName), dto);
}

// Carries out the unlock: the use is counted and reported under the id that came with the event,
// then the board opens the hole. The hole is read first and the id last, matching the order in the
// arguments.
void ZibBaseGameplayManager::OnPowerupUnlockHole(const Platform::ArgsPtr& args) {
    auto hole = Extensions::GetNextArg<std::shared_ptr<GameboardHole>>(args);
    const auto correlationID = Extensions::GetNextArgAndDispose<std::string>(args);
    IncrementPowerupUsage(PowerupType::UnlockableHole);
    SendPowerupUsedAnalytic(PowerupType::UnlockableHole, correlationID);
    if (Live(_gameboard)) {
        _gameboard->UnlockHole(hole);
    }
}

} // namespace ZiBPlatform::Gameplay
