// The base gameplay manager's start-up and board set-up: the first board at start-up, the per-puzzle reset,
// the board's replacement under its container, its show and fades, and the gameplay screen.
#include "Scripts/Gameplay/ZibBaseGameplayManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Loop/Application.h"
#include "Platform/Render/Camera.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tasks/WhenAll.h"
#include "Scripts/Gameplay/Effects/GameEnvironmentalController.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/GameboardContainerInGame.h"
#include "Scripts/Gameplay/GameboardHistory.h"
#include "Scripts/Gameplay/GameboardScaler.h"
#include "Scripts/Gameplay/GameplayInternal.h"
#include "Scripts/Gameplay/ZibGameboardFactory.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreenDTO.h"
#include "Scripts/UIScripts/UiUtils/CameraScreenRectProvider.h"

#include <fmt/format.h>

namespace ZiBPlatform::Gameplay {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::CustomLogger;
using ZiBPlatform::Events::ZibGameplayEvents;
using ZiBPlatform::Events::ZiBPlatformEvents;

using Internal::Bus;
using Internal::Live;

// ---- start-up and the per-puzzle reset

void ZibBaseGameplayManager::Initialize() {
    // Live before the first board is set up, which already listens for moves.
    if (!_areEventListenersAssigned) {
        // Guarded by the flag so that a repeated call does not register the listeners twice.
        InitializeEvents();
    }
    auto& bus = Bus();
    const auto timerVariant =
        bus.Request<std::string>(CoreEvents::ABTest::Request_FindABValue, std::string("GameplayTimer"));
    const bool isTravel = bus.Request<bool>(ZiBPlatformEvents::Game::Request_GetisTravelGameplay);
    // Both conditions are needed: travel gameplay with the value "Disabled" turns the timer off,
    // while another value, or the same value outside travel, leaves it on.
    _disableTimer = isTravel && !timerVariant.empty() && timerVariant == "Disabled";

    _mainCamera = Platform::Camera::main();
    if (!_mainCamera) {
        CustomLogger::LogError(LocalType(), "Main camera is null");
        // The failure is reported and the method returns before InitializeRun starts, so a
        // completion cannot follow the error. The missing settings below are handled alike.
        OnInitializeError(0, ManagerErrorTypes::Default);
        return;
    }
    _cameraScreenRectProvider = _mainCamera->GetComponent<UI::Utils::CameraScreenRectProvider>();

    _gameplaySettings = bus.Request<std::shared_ptr<Core::Settings::GameplaySettingsBase>>(
        ZiBPlatformEvents::ZiBPlatformAppSettings::Request_GetGameplaySettings);
    if (!_gameplaySettings) {
        CustomLogger::LogError(LocalType(), "Failed to get GameplaySettings");
        OnInitializeError(0, ManagerErrorTypes::Default);
        return;
    }
    _gameEnvironmentalEffects =
        std::make_shared<GameEnvironmentalController>(_gameplaySettings, ManagerCancellationToken());
    _checkPlayerOutOfMovesEnabled = _gameplaySettings->CheckPlayerOutOfMovesEnabled;
    // Not awaited: Initialize returns while the board set-up may still be under way, and the
    // outcome arrives through OnInitializeComplete or OnInitializeError.
    InitializeRun(Self()).Forget();
}

// Takes the manager as an owning argument, so it stays alive across the wait even if its other
// owners let go.
Platform::Task<> ZibBaseGameplayManager::InitializeRun(std::shared_ptr<ZibBaseGameplayManager> self) {
    try {
        auto setup = self->SetupGameboard();
        co_await setup;
        // The manager may have ended during the wait. Throwing here sends that case to the handler
        // below instead of reporting a completed start-up.
        self->ManagerCancellationToken().ThrowIfCancellationRequested();
        self->OnInitializeComplete();
    } catch (const Platform::OperationCanceledException& e) {
        // Only the manager's own end, or the loop's at quit, stops the start-up quietly: a board set-up
        // cancelled for any other reason would otherwise leave the manager neither live nor failed.
        const auto* app = Platform::Application::TryCurrent();
        if (!self->IsDisposed() && !(app && app->IsShuttingDown())) {
            CustomLogger::LogError(self.get(), fmt::format("ZibBaseGameplayManager Initialize exception: {0}",
                                                           Platform::DescribeException(e)));
            self->OnInitializeError(0, ManagerErrorTypes::Default);
        }
    } catch (const std::exception& e) {
        // Unlike a cancellation, any other standard exception is reported even when the manager is
        // already disposed.
        CustomLogger::LogError(self.get(), fmt::format("ZibBaseGameplayManager Initialize exception: {0}",
                                                       Platform::DescribeException(e)));
        self->OnInitializeError(0, ManagerErrorTypes::Default);
    }
}

// Resets the per-puzzle state without waiting for anything, so it hands back a finished task. The
// flags and the history are renewed before the three Update calls, which would otherwise run
// against the previous puzzle's state.
Platform::Task<> ZibBaseGameplayManager::SetupGameboard() {
    _hasShownSkipLevelAd = false;
    _isOutOfMovesPreDetected = false;
    if (_isOutOfMoves) {
        // Lowered before the event, so a listener that reads the state back sees the new value.
        // The event goes out just when the flag was set, not on each reset.
        _isOutOfMoves = false;
        Bus().Trigger(ZibGameplayEvents::Trigger_OutOfMovesChanged, false);
    }
    // A selection left open on the previous board (a retry, a Replay) must not stop this one's clock or
    // turn its first tap into a removal.
    _isRemovingScrew = false;
    _isRemovingPhysicsPiece = false;
    _powerupCorrelationIDMapping.clear();
    _powerupCounts.clear();
    // Gets the board held at this moment; one stored in _gameboard later does not reach this
    // history.
    _gameboardHistory = std::make_shared<GameboardHistory>(_gameboard);
    UpdateUndoEnabled();
    UpdateHammerEnabled();
    UpdateRemoveScrewEnabled();
    ResumeGame();
    // HandleScreenTouch refuses touches while the game is paused or the puzzle completed, so this
    // and ResumeGame above let the player act again.
    _isPuzzleCompleted = false;
    return Platform::Task<>::CompletedTask();
}

// ---- board show and the gameplay screen

Platform::Task<> ZibBaseGameplayManager::ShowGameboardAnimation() {
    return ShowGameboardAnimationRun(Self());
}

Platform::Task<>
ZibBaseGameplayManager::ShowGameboardAnimationRun(std::shared_ptr<ZibBaseGameplayManager> self) {
    auto token = self->ManagerCancellationToken();
    auto first = Platform::NextFrame(token);
    co_await first;
    // The board may have been replaced or destroyed during the wait, and there is then nothing to
    // show.
    if (!Live(self->_gameboard)) {
        co_return;
    }
    // The board spends a frame at zero scale before it grows to full size. FadeGameBoard checks
    // the board again by itself, so the second wait needs no check here.
    self->_gameboard->SetZeroScale();
    auto second = Platform::NextFrame(token);
    co_await second;
    auto fade = self->FadeGameBoard(1.0f, DefaultGameboardFadeDuration);
    co_await fade;
    // The fade is not given the token, so a manager that ended meanwhile is noticed here, before
    // its state is touched.
    token.ThrowIfCancellationRequested();
    // The show's linking takes screws standing on no hole out of play.
    self->UpdateRemoveScrewEnabled();
}

Platform::Task<> ZibBaseGameplayManager::FadeGameBoard(float target, float duration) {
    if (!Live(_gameboard)) {
        return Platform::Task<>::CompletedTask();
    }
    // This fade works by scale, with 1 as full size, while FadeOutGameBoard works through FadeAll
    // with target 0. Without a live board both hand back a finished task, so a caller that awaits
    // them simply goes on.
    return _gameboard->ScaleAll(target, duration);
}

Platform::Task<> ZibBaseGameplayManager::FadeOutGameBoard(float duration) {
    if (!Live(_gameboard)) {
        return Platform::Task<>::CompletedTask();
    }
    return _gameboard->FadeAll(0.0f, duration);
}

std::function<void()> ZibBaseGameplayManager::NewGameplayScreenShownCallback() {
    // Opens a new source for the next screen. ShowGameplayScreen depends on this having run before
    // it takes the task.
    _gameplayScreenShown.emplace();
    // Weak, because the callback travels with the screen's data and must not keep the manager
    // alive.
    std::weak_ptr<ZibBaseGameplayManager> weak = Self();
    return [weak] {
        auto self = weak.lock();
        if (!self || !self->_gameplayScreenShown) {
            return;
        }
        // Taken out and cleared before it is resolved: resolving can resume a waiter that opens a
        // new source, and a later reset would wipe that one. A second call finds no source and
        // does nothing.
        auto source = *self->_gameplayScreenShown;
        self->_gameplayScreenShown.reset();
        source.TrySetResult();
    };
}

// Prepares the container and the clock for the current board. The model goes out through the
// reference argument, and the returned scaler is null when there is no container object.
std::shared_ptr<GameboardScaler>
ZibBaseGameplayManager::BeginGameboardSetup(const std::shared_ptr<Platform::SceneObject>& containerObject,
                                            GameboardModel& model) {
    _outOfTimeCount = 0;
    std::shared_ptr<GameboardScaler> scaler;
    if (containerObject) {
        if (auto container = containerObject->GetComponent<GameboardContainerInGame>()) {
            container->SetTransparent();
        }
        scaler = containerObject->GetComponent<GameboardScaler>();
    }
    // The checked access throws for an index outside the level's boards, before the clock below is
    // touched.
    model = _levelData.Gameboards.at(_currentGameboardIndex);
    SetBoardTime(static_cast<float>(model.AllowedTime));
    _accumulatedTime = 0;
    _hasTimeUp = false;
    // Read back after SetBoardTime; read earlier, it would keep the previous board's time as the
    // total.
    _totalBoardTime = BoardTime();
    _timeUpSFXPlayed = false;
    return scaler;
}

Platform::Task<std::shared_ptr<Gameboard>>
ZibBaseGameplayManager::ReplaceGameboard(std::shared_ptr<ZibBaseGameplayManager> self,
                                         std::shared_ptr<Platform::SceneObject> containerObject,
                                         GameboardModel model, Platform::CancellationToken token) {
    if (Live(self->_gameboard)) {
        Platform::Destroy(self->_gameboard->gameObject());
    }
    // From here until the new board is stored, _gameboard is null, so HandleScreenTouch drops
    // touches during the build. If the build throws, it stays null and the exception goes to the
    // caller.
    self->_gameboard.reset();
    auto create = self->_gameboardFactory->CreateBoard(containerObject, model);
    auto board = co_await create;
    // A cancelled caller no longer wants the finished board, so it is destroyed rather than
    // stored. The caller gets null and has to check for it.
    if (token.IsCancellationRequested()) {
        if (Live(board)) {
            Platform::Destroy(board->gameObject());
        }
        co_return nullptr;
    }
    self->_gameboard = board;
    co_return board;
}

Platform::Task<>
ZibBaseGameplayManager::FadeWithContainer(Platform::Task<> boardFade,
                                          const std::shared_ptr<Platform::SceneObject>& containerObject,
                                          float target, float duration) {
    auto container = containerObject ? containerObject->GetComponent<GameboardContainerInGame>() : nullptr;
    if (!container) {
        return boardFade;
    }
    // Done when both fades are done. Without the container component the board's own fade is
    // returned alone.
    return Platform::WhenAll(boardFade, container->Fade(target, duration));
}

Platform::Task<>
ZibBaseGameplayManager::ShowGameplayScreen(std::shared_ptr<GameboardScaler> gameboardScaler) {
    auto onInitialized = NewGameplayScreenShownCallback();
    // Taken before the push below: the screen may call back during the trigger, and the callback
    // empties _gameplayScreenShown, so there would be no source left to ask afterwards.
    auto shown = _gameplayScreenShown->Task();
    auto& bus = Bus();
    auto dto = std::make_shared<UI::Screens::GameplayScreenDTO>();
    dto->IsLevelEditorMode = IsLevelEditorMode();
    dto->LevelIndex = _levelIndex;
    dto->ProgressTarget = bus.Request<int>(ZiBPlatformEvents::Game::Request_GameProgressTarget);
    dto->PuzzleIndex = _currentGameboardIndex;
    // Comes from the clock state, so BeginGameboardSetup has to run first or the screen would show
    // the previous board's time.
    dto->BoardTime = _boardTime;
    dto->LevelData = _levelData;
    dto->GameboardScaler = std::move(gameboardScaler);
    dto->LevelRewards = bus.Request<std::vector<TGDataAccess::Models::FeaturePrize>>(
        ZiBPlatformEvents::Game::Request_LevelRewards);
    dto->OnInitialized = std::move(onInitialized);
    // The FTUE screen belongs to the first board of such a level: index 0 gets it, index 1 of the
    // same level gets the regular screen.
    const bool ftue = IsFTUELevel() && _currentGameboardIndex == 0;
    bus.Trigger(CoreEvents::UI::Trigger_ClearCurrentScreenAndPush,
                std::string(ftue ? GameplayScreenFTUEName : GameplayScreenName), dto);
    // Completes when the screen calls OnInitialized, not when the push has been triggered.
    return shown;
}

} // namespace ZiBPlatform::Gameplay
