/*
 * Plays a level as a chain of boards, each built by a coroutine that shows the screen, replaces
 * the board, initialises it and starts the puzzle. A solved board moves the index on: while boards
 * remain, the difficulty popup flow leads into the next set-up, and after the last one the
 * level-completed events go out. Retries and the Replay booster enter the same set-up again. The
 * flows share the board index, the set-up flag and the deferred power-up arguments, so the index
 * must be right before a set-up starts. Work that nobody awaits catches its own exceptions and
 * logs only those that are neither a cancellation nor a result of disposal.
 */
#include "Scripts/Gameplay/ZibGameplayManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Console/Console.h"
#include "Platform/Physics/Physics2D.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tasks/WhenAll.h"
#include "Scripts/Gameplay/Effects/EarthquakeEnvironmentalEffect.h"
#include "Scripts/Gameplay/Effects/GameEnvironmentalController.h"
#include "Scripts/Gameplay/Effects/WindEnvironmentalEffect.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/GameboardContainerInGame.h"
#include "Scripts/Gameplay/GameboardHole.h"
#include "Scripts/Gameplay/GameboardScaler.h"
#include "Scripts/Gameplay/ZibGameboardFactory.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"
#include "Scripts/UIScripts/Popups/DifficultyIncreasedPopupDTO.h"
#include "TGDataAccess/Models/LevelTypeDescriptor.h"
#include "TGDataAccess/Models/Theme.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace ZiBPlatform::Gameplay {

using Managers::PowerupMappingList;
using TGDataAccess::Models::LevelTypeDescriptor;
using TGDataAccess::Models::Theme;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZibGameplayEvents;
using ZiBPlatform::Events::ZiBPlatformEvents;

namespace {

using VIDazedize::Managers::Bus;

// Gives capitalised words for the log, where fmt would print a bool as true or false.
const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

} // namespace

// The end of work nobody awaits: a cancellation, or any failure once the manager is gone, is quiet.
bool ZibGameplayManager::IsQuietEnd(const std::exception& error) const {
    // The pointer form of the cast yields null for another exception type instead of throwing.
    return dynamic_cast<const Platform::OperationCanceledException*>(&error) != nullptr || IsDisposed();
}

// ---- construction and start-up

ZibGameplayManager::ZibGameplayManager(int levelIndex, Managers::LevelData levelData,
                                       std::shared_ptr<Platform::SceneObject> gameboardContainerSceneObject)
    : _gameboardContainerSceneObject(std::move(gameboardContainerSceneObject)) {
    // These fields are inherited, so they can only be assigned in the body, not in the initialiser
    // list.
    _levelIndex = levelIndex;
    _levelData = std::move(levelData);
    _currentGameboardIndex = 0;
    // front() on an empty list is undefined, so a level without boards keeps the default model.
    if (!_levelData.Gameboards.empty()) {
        _currentGameboardModel = _levelData.Gameboards.front();
    }
    // The time must be set before BoardTime() is read back below for the total.
    SetBoardTime(static_cast<float>(_currentGameboardModel.AllowedTime));
    _accumulatedTime = 0;
    _totalBoardTime = BoardTime();
}

ZibGameplayManager::~ZibGameplayManager() = default;

int ZibGameplayManager::ErrorCode() const {
    return VIDazedize::Managers::ManagerErrorCodes::ZibGameplayManager;
}

std::shared_ptr<ZibGameplayManager> ZibGameplayManager::SelfAsGameplayManager() {
    // Works only while a shared_ptr owns the manager, so it must not be called from the
    // constructor. The coroutines take the result to keep the manager alive across their waits.
    return std::static_pointer_cast<ZibGameplayManager>(shared_from_this());
}

void ZibGameplayManager::RegisterEvents() {
    ZibBaseGameplayManager::RegisterEvents();
    // After the base class's records, which stay.
    const auto listen = [this](VIDazedize::Managers::EventKey key, EventListener listener) {
        _eventHandlers.emplace_back(std::string(key.Text()), std::move(listener));
    };
    const auto answer = [this](VIDazedize::Managers::EventKey key, RequestHandler handler) {
        _requestHandlers.emplace_back(std::string(key.Text()), std::move(handler));
    };
    // The same handler is also called directly: by the set-up for deferred arguments, and by the
    // popup flow when the popup is skipped.
    listen(ZiBPlatformEvents::Game::Trigger_DifficultyIncreasePopupShown,
           EventListener::Bind(this, &ZibGameplayManager::DifficultyIncreasePopupClosed));
    listen(ZiBPlatformEvents::Game::Trigger_AdditionalTimeBought,
           EventListener::Bind(this, &ZibGameplayManager::AdditionalTimeBought));
    listen(ZiBPlatformEvents::Game::Trigger_HideAdTooltip,
           EventListener::Bind(this, &ZibGameplayManager::AdTooltipDismissed));
    listen(ZibGameplayEvents::Trigger_ResumeGameAfterAdTooltip,
           EventListener::Bind(this, &ZibGameplayManager::OnResumeGameAfterPopups));
    listen(ZibGameplayEvents::Tutorials::Trigger_AdTutorialCompleted,
           EventListener::Bind(this, &ZibGameplayManager::MarkAdTutorialComplete));
    answer(ZibGameplayEvents::Request_ActiveEnvironmentalModifier,
           RequestHandler::Bind(this, &ZibGameplayManager::RequestActiveEnvironmentalModifier));
    answer(ZiBPlatformEvents::Game::Request_UnlockableHolePosition,
           RequestHandler::Bind(this, &ZibGameplayManager::RequestUnlockableHolePosition));
}

void ZibGameplayManager::Initialize() {
    ZibBaseGameplayManager::Initialize();
    // The first board's set-up waits for the gameplay screen, so the effects are in place before it
    // hands them the board and starts them. A start-up that failed made no controller.
    if (_gameEnvironmentalEffects) {
        _gameEnvironmentalEffects->AddEnvironmentalEffect(std::make_shared<WindEnvironmentalEffect>());
        _gameEnvironmentalEffects->AddEnvironmentalEffect(
            std::make_shared<EarthquakeEnvironmentalEffect>(_gameboardFactory));
    }
}

void ZibGameplayManager::DoUpdate() {
    ZibBaseGameplayManager::DoUpdate();
    // Tested after the base class's frame, so a completion, pause or disposal that happened in it
    // already counts here. The null test on the board has to precede the calls on it.
    if (IsDisposed() || !_gameboard || _gameboard->IsDestroyed() || !_gameboard->IsReady() ||
        _isPuzzleCompleted || _isPaused || !_gameEnvironmentalEffects) {
        return;
    }
    _gameEnvironmentalEffects->DoUpdate();
}

// ---- board set-up

Platform::Task<> ZibGameplayManager::SetupGameboard() {
    // One set-up at a time. A refused caller gets a task that is already complete, so awaiting it
    // does not mean that the running set-up has finished.
    if (_gameboardSetupInProgress) {
        CustomLogger::Log(this, "Attempting to setup gameboard multiple times");
        return Platform::Task<>::CompletedTask();
    }
    return SetupGameboardRun(SelfAsGameplayManager());
}

// Static with the manager passed by value, so the coroutine frame owns a reference. A member
// coroutine would hold only a raw this across its waits.
Platform::Task<> ZibGameplayManager::SetupGameboardRun(std::shared_ptr<ZibGameplayManager> self) {
    // Both flags change before the first co_await, so a second request made during any wait below
    // is refused.
    self->_puzzleStarted = false;
    self->_gameboardSetupInProgress = true;
    try {
        if (self->_gameEnvironmentalEffects) {
            // The effects are stopped before the board they act on is replaced; StartAll at the
            // end sets them going on the new one.
            self->_gameEnvironmentalEffects->StopAll();
        }
        if (self->_isReplayModeActive && self->_gameplaySettings &&
            self->_gameplaySettings->InvertGravityOnReplayMode) {
            // The positive y component pulls the pieces the opposite way from ordinary downward
            // gravity.
            Platform::Physics2D::SetGravity({0.0f, 9.8f});
        }
        auto scaler =
            self->BeginGameboardSetup(self->_gameboardContainerSceneObject, self->_currentGameboardModel);

        // Taken once and tested after the waits, so a manager cancelled during one of them stops
        // here instead of going on with the next step.
        const auto token = self->ManagerCancellationToken();
        auto screen = self->ShowGameplayScreen(scaler);
        co_await screen;
        token.ThrowIfCancellationRequested();

        auto replace =
            ReplaceGameboard(self, self->_gameboardContainerSceneObject, self->_currentGameboardModel, token);
        auto board = co_await replace;
        // A null board is treated as a cancellation. RunSetupGameboard then ends without logging,
        // since IsQuietEnd accepts that exception type.
        if (!board) {
            throw Platform::OperationCanceledException();
        }
        if (self->_gameEnvironmentalEffects) {
            self->_gameEnvironmentalEffects->SetGameBoard(board);
        }
        auto initialize = board->Initialize(false, self->IsFTUEPuzzle());
        co_await initialize;
        token.ThrowIfCancellationRequested();

        // The qualified name runs the base class's step. A plain virtual call would land in the
        // override above, which returns at once because the set-up flag is still set.
        auto baseSetup = self->ZibBaseGameplayManager::SetupGameboard();
        co_await baseSetup;
        token.ThrowIfCancellationRequested();
        auto show = self->ShowGameboardAnimation();
        co_await show;
        token.ThrowIfCancellationRequested();
    } catch (...) {
        // Whatever ended the set-up, the next one may run; the caller gets the failure.
        self->_gameboardSetupInProgress = false;
        throw;
    }

    // The set-up is over before the puzzle starts, so power-ups delivered from here on apply at once
    // instead of waiting for a board that is already there.
    const bool deferred = self->_accumulativeModifiersAvailable;
    // The arguments are taken out and the fields cleared before the handler runs, so the same
    // power-ups are not delivered again after a later set-up, and anything the handler stores
    // there is not wiped.
    auto deferredArgs = std::move(self->_accumulativeModifiersArgs);
    self->_accumulativeModifiersAvailable = false;
    self->_accumulativeModifiersArgs.reset();
    self->_gameboardSetupInProgress = false;
    // Only one of the two paths is taken: deferred arguments go to the popup handler, otherwise
    // the puzzle starts directly. Missing arguments become an empty object so that the handler
    // never receives null from here.
    if (deferred) {
        self->DifficultyIncreasePopupClosed(deferredArgs ? deferredArgs : std::make_shared<Platform::Args>());
    } else {
        self->OnPuzzleStarted(false);
    }
    // Tested again because the calls above run handlers and listeners that may have disposed the
    // manager.
    if (self->_gameEnvironmentalEffects && !self->IsDisposed()) {
        self->_gameEnvironmentalEffects->StartAll(self->_currentGameboardModel);
    }
}

Platform::Task<> ZibGameplayManager::RunSetupGameboard(std::shared_ptr<ZibGameplayManager> self) {
    try {
        auto setup = self->SetupGameboard();
        co_await setup;
    } catch (const std::exception& e) {
        // The task is forgotten by its starter, so no caller would receive this exception; here is
        // the last place to report it.
        if (!self->IsQuietEnd(e)) {
            CustomLogger::LogError(self.get(), fmt::format("ZibGameplayManager SetupGameboard exception: {0}",
                                                           Platform::DescribeException(e)));
        }
    }
}

void ZibGameplayManager::StartNextPuzzle() {
    // Does not move the index itself: callers set the level data and board index first, then call
    // this.
    RunSetupGameboard(SelfAsGameplayManager()).Forget();
}

void ZibGameplayManager::OnPuzzleStarted(bool afterApplyAccumulativeModifiers) {
    // Set before the event goes out, so a listener that asks IsPuzzleStarted() gets true.
    _puzzleStarted = true;
    _adTooltipConsidered = false;
    Bus().Trigger(CoreEvents::Gameplay::Trigger_PuzzleStarted, IsFTUEPuzzle(), _levelIndex,
                  _currentGameboardIndex, _totalBoardTime);
    // After carried power-ups the follow-up is left to AccumalitiveModifiersApplied, so the
    // blocker explanation is not pushed from here in that case.
    if (afterApplyAccumulativeModifiers) {
        AccumalitiveModifiersApplied();
        return;
    }
    ShowFirstTimeBlockerPopup(true);
}

bool ZibGameplayManager::ShowFirstTimeBlockerPopup(bool pauseGame) {
    if (!_gameboard || _gameboard->IsDestroyed()) {
        return false;
    }
    auto& bus = Bus();
    const char* popup = nullptr;
    VIDazedize::Managers::EventKey seen = ZiBPlatformEvents::User::Trigger_SetHasSeenSnowFeatureFtuePopup;
    // Snow is tested first and one call pushes at most one popup. On a board with both blockers
    // unseen, the first call explains snow; once snow counts as seen, a later call reaches ice.
    if (!_gameboard->SnowBlockers.empty() &&
        !bus.Request<bool>(ZiBPlatformEvents::User::Request_HasSeenSnowFeatureFtuePopup)) {
        popup = SnowFeatureFtuePopupName;
    } else if (!_gameboard->IceBlockers.empty() &&
               !bus.Request<bool>(ZiBPlatformEvents::User::Request_HasSeenIceFeatureFtuePopup)) {
        popup = IceFeatureFtuePopupName;
        seen = ZiBPlatformEvents::User::Trigger_SetHasSeenIceFeatureFtuePopup;
    }
    if (!popup) {
        return false;
    }
    if (pauseGame) {
        PauseGame();
    }
    bus.Trigger(seen, true);
    bus.Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(popup));
    return true;
}

// ---- completion and the passage between puzzles

void ZibGameplayManager::PuzzleCompleted(const Platform::ArgsPtr& args) {
    // Guards the index: two reports for board 0 would otherwise move it to 2 and skip board 1.
    if (_isPuzzleCompleted || IsDisposed()) {
        Platform::Console::LogError(fmt::format("PuzzleCompleted was called during an invalid state "
                                                "_isPuzzleCompleted{0}, _isPaused{1}, IsDisposed{2}",
                                                TrueFalse(_isPuzzleCompleted), TrueFalse(_isPaused),
                                                TrueFalse(IsDisposed())));
        return;
    }
    // A failing effect is logged and the completion goes on, otherwise the player would be left on
    // a solved board.
    try {
        if (_gameEnvironmentalEffects) {
            _gameEnvironmentalEffects->StopAll();
        }
    } catch (const std::exception& e) {
        CustomLogger::LogException(this, e);
    }
    _puzzleStarted = false;
    ZibBaseGameplayManager::PuzzleCompleted(args);

    auto& bus = Bus();
    // Sums the level's time over its boards: 30 seconds and then 45 give 75 in the level-completed
    // event. OnRetryGame and PlayNextLevel set it back to 0.
    _timeTaken += _accumulatedTime;
    const int moves = _gameboard && !_gameboard->IsDestroyed() ? _gameboard->MovesTaken : 0;
    bus.Trigger(CoreEvents::Gameplay::Trigger_PuzzleCompleted, IsFTUEPuzzle(), _levelIndex,
                _currentGameboardIndex, _accumulatedTime, moves, _powerupCounts);

    // Moved on after the event above, which therefore names the solved board, while the popup
    // names the next one. With three boards, the new values 1 and 2 lead to the popup, and 3 falls
    // through to the end of the level.
    _currentGameboardIndex += 1;
    if (_currentGameboardIndex < static_cast<int>(_levelData.Gameboards.size())) {
        ShowDifficultyIncreasePopup(true);
        return;
    }

    // Worked out before the two events because both carry it.
    _isArtLevel = CheckIsArtLevel();
    const bool travel =
        bus.Request<std::string>(ZiBPlatformEvents::Game::Request_GameplayType) == TravelGameplayType;
    // Sent while the index and time still describe the finished level; PlayNextLevel overwrites
    // both.
    bus.Trigger(CoreEvents::Gameplay::Trigger_LevelCompleted, IsFTUELevel(), _levelIndex, _timeTaken,
                _levelData.Id.value_or(std::string()), _isArtLevel, travel);
    bus.Trigger(CoreEvents::Gameplay::Trigger_MoveToNextLevel, _levelIndex, _timeTaken, _isArtLevel);
}

bool ZibGameplayManager::CheckIsArtLevel() const {
    auto& bus = Bus();
    auto theme = bus.Request<std::shared_ptr<Theme>>(ZiBPlatformEvents::Theme::Request_CurrentThemeData);
    if (!theme) {
        return false;
    }
    // The theme's record is shared: its positions stay whole numbers from here on.
    for (auto& position : theme->ThemedLevelPuzzles) {
        // 3.7 becomes 3, so the exact float comparison below can match a whole position.
        position = std::trunc(position);
    }
    const int start = bus.Request<int>(ZiBPlatformEvents::Theme::Request_StartingIndexForTheme, theme->Id);
    // Positions in a theme count from 1: with a theme starting at level index 10, level index 12
    // gives 12 - 10 + 1 = 3, an art level if the list holds 3.
    const auto inTheme = static_cast<float>(_levelIndex - start + 1);
    return std::find(theme->ThemedLevelPuzzles.begin(), theme->ThemedLevelPuzzles.end(), inTheme) !=
           theme->ThemedLevelPuzzles.end();
}

void ZibGameplayManager::ShowDifficultyIncreasePopup(bool showTransitionAnim) {
    ShowDifficultyIncreasePopupRun(SelfAsGameplayManager(), showTransitionAnim).Forget();
}

Platform::Task<> ZibGameplayManager::ShowDifficultyIncreasePopupRun(std::shared_ptr<ZibGameplayManager> self,
                                                                    bool showTransitionAnim) {
    try {
        auto& bus = Bus();
        const auto token = self->ManagerCancellationToken();
        // Only a solved board gets the banner and fade, about 2 + 0.25 + 0.5 = 2.75 seconds in
        // all. The delays use unscaled time, so a stopped game clock does not hold them up. A
        // restart passes false and skips them.
        if (showTransitionAnim) {
            bus.Trigger(ZibGameplayEvents::Trigger_ShowPuzzleComplete, true);
            auto banner = Platform::Delay(PuzzleCompleteBannerSeconds, Platform::TimeBase::Unscaled, token);
            co_await banner;
            bus.Trigger(ZibGameplayEvents::Trigger_ShowPuzzleComplete, false);
            auto fade = self->FadeOutGameBoard(PuzzleCompleteFadeOutSeconds);
            co_await fade;
            auto pause = Platform::Delay(AfterFadeOutSeconds, Platform::TimeBase::Unscaled, token);
            co_await pause;
        }
        // The fade is not given the token, and a restart skips the waits altogether, so disposal
        // is tested here as well.
        if (self->IsDisposed()) {
            co_return;
        }
        auto dto = std::make_shared<UI::Popups::DifficultyIncreasedPopupDTO>();
        dto->LevelID = self->_levelIndex;
        dto->PuzzleIndex = self->_currentGameboardIndex;
        dto->LevelTypeDescriptor = bus.Request<LevelTypeDescriptor>(
            CoreEvents::WeeklyLeague::Request_WeeklyLevelTypeDescriptorForLevel, self->_levelIndex);
        const auto variant =
            bus.Request<std::string>(CoreEvents::ABTest::Request_FindABValue, std::string("HardLevelPopup"));
        const bool suppressed = !variant.empty() && variant == "NoShowAlert";
        // The popup is left out for the test variant, for missing or disabled settings, and for
        // level indices 0 and 1.
        if (suppressed || !self->_gameplaySettings || !self->_gameplaySettings->DifficultyPopupEnabled ||
            self->_levelIndex < DifficultyPopupFirstLevelIndex) {
            self->StartNextPuzzle();
            // With no popup to close, its handler is called by hand with an empty power-up list,
            // after the set-up has been requested.
            self->DifficultyIncreasePopupClosed(Platform::Args::Of(PowerupMappingList{}));
            co_return;
        }
        bus.Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(DifficultyIncreasedPopupName), dto);
        // The board is built behind the popup after a short pause. The player's choice can
        // therefore arrive while the set-up is still running, which is what the deferred arguments
        // are for.
        auto settle = Platform::Delay(AfterDifficultyPopupPushSeconds, Platform::TimeBase::Unscaled, token);
        co_await settle;
        self->StartNextPuzzle();
    } catch (const std::exception& e) {
        if (!self->IsQuietEnd(e)) {
            CustomLogger::LogError(
                self.get(), fmt::format("ZibGameplayManager ShowDifficultyIncreasePopup exception: {0}",
                                        Platform::DescribeException(e)));
        }
    }
}

// ---- retries

void ZibGameplayManager::FireLevelRetried() {
    Bus().Trigger(CoreEvents::Gameplay::Trigger_LevelRetried, IsFTUEPuzzle(), _levelIndex,
                  _currentGameboardIndex, _accumulatedTime);
}

void ZibGameplayManager::OnRetryGame(const Platform::ArgsPtr& args) {
    ZibBaseGameplayManager::OnRetryGame(args);
    // Sent before the index is reset below; afterwards the event would name board 0 whichever
    // board was given up.
    FireLevelRetried();
    _currentGameboardIndex = 0;
    // The level starts over: the puzzles solved before the retry are played and timed again.
    _timeTaken = 0;
    StartNextPuzzle();
}

void ZibGameplayManager::OnRetryPuzzle(const Platform::ArgsPtr& args) {
    ZibBaseGameplayManager::OnRetryPuzzle(args);
    // Reports the same event as a full retry, but the index and the time of the boards already
    // solved are kept.
    FireLevelRetried();
    RestartCurrentPuzzle();
}

void ZibGameplayManager::OnBoosterReplayStart(const Platform::ArgsPtr& args) {
    ZibBaseGameplayManager::OnBoosterReplayStart(args);
    // The booster has its own event, so its replays are not counted as level retries.
    Bus().Trigger(CoreEvents::Gameplay::Trigger_PuzzleRetried, _levelIndex, _currentGameboardIndex,
                  _accumulatedTime);
    RestartCurrentPuzzle();
}

void ZibGameplayManager::RestartCurrentPuzzle() {
    if (_currentGameboardIndex <= 0) {
        StartNextPuzzle();
    } else {
        ShowDifficultyIncreasePopup(false);
    }
}

void ZibGameplayManager::PlayNextLevel(int levelIndex, Managers::LevelData levelData) {
    // Everything the set-up reads is replaced before it starts. Call this only when no set-up is
    // running, since SetupGameboard would log and ignore the new request.
    _levelIndex = levelIndex;
    _levelData = std::move(levelData);
    _currentGameboardIndex = 0;
    _timeTaken = 0;
    _disableTimeCheck = false;
    StartNextPuzzle();
}

// ---- fades

Platform::Task<> ZibGameplayManager::FadeGameBoard(float target, float duration) {
    // The base class's fade covers the board, and its task is combined with the container's fade
    // to the same target and duration. Without the qualifier this override would call itself.
    return FadeWithContainer(ZibBaseGameplayManager::FadeGameBoard(target, duration),
                             _gameboardContainerSceneObject, target, duration);
}

Platform::Task<> ZibGameplayManager::FadeOutGameBoard(float duration) {
    // The container's target is 0, fully faded out, to match the board.
    return FadeWithContainer(ZibBaseGameplayManager::FadeOutGameBoard(duration),
                             _gameboardContainerSceneObject, 0.0f, duration);
}

// ---- requests

Platform::Value ZibGameplayManager::RequestActiveEnvironmentalModifier(const Platform::ArgsPtr& args) {
    // Nothing in the arguments is read, so they are released straight away, before any return.
    Extensions::Dispose(args);
    // A start-up that failed has no effects controller; the answer is then an empty string.
    if (!_gameEnvironmentalEffects) {
        return std::string();
    }
    return _gameEnvironmentalEffects->GetActiveEnvironmentalModifier(_currentGameboardModel);
}

Platform::Value ZibGameplayManager::RequestUnlockableHolePosition(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    // The answer is the hole object itself, not coordinates. It is an empty value when there is no
    // live board or no locked hole, and the asker must allow for that.
    if (!_gameboard || _gameboard->IsDestroyed()) {
        return {};
    }
    for (const auto& hole : _gameboard->GameboardHoles) {
        // The first locked hole in list order wins; null and destroyed entries are passed over
        // before IsLocked() is called.
        if (hole && !hole->IsDestroyed() && hole->IsLocked()) {
            return hole;
        }
    }
    return {};
}

} // namespace ZiBPlatform::Gameplay
