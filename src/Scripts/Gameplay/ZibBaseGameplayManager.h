#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/TalvirUtils/ReactiveProperty.h"
#include "Platform/Physics/Physics2D.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Runtime/Vector3.h"
#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Scripts/Gameplay/Effects/EnvironmentalEffect.h"
#include "Scripts/Gameplay/Models/GameboardModel.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelData.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupType.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace Platform {
class Camera;
class SceneObject;
class Component;
class Transform;
namespace UI {
struct RaycastResult;
}
} // namespace Platform

namespace ZiBPlatform {
class PhysicsActor;
}

namespace ZiBPlatform::Core::Settings {
class GameplaySettingsBase;
}

namespace ZiBPlatform::UI::Utils {
class CameraScreenRectProvider;
}

namespace ZiBPlatform::Gameplay {

class Gameboard;
class GameboardHistory;
class GameboardHole;
class GameboardScaler;
class GameEnvironmentalController;
class PhysicsPiece;
class PhysicsPieceHole;
class ZibGameboardFactory;

// The manager that plays one board at a time, base of the game's, the level editor's and the full-test
// mode's gameplay managers. The gameplay engine calls its per-frame step; it runs the countdown and the
// time-up, pauses while popups show, takes fallen plates and boulders out of play, counts the destroy
// combo, notices a solved puzzle, checks now and then whether the player is out of moves, keeps the undo
// snapshots and the per-puzzle power-up counters with the enable state of the booster buttons, carries out
// the boosters (ZibBaseGameplayManagerBoosters.cpp) and takes the touches (ZibBaseGameplayManagerInput.cpp).
//
// It never builds a board: a subclass makes `_gameboard` with the factory in its SetupGameboard override and
// then runs this class's SetupGameboard. Main thread only; its awaited steps hold the manager and end with
// its cancellation token.
class ZibBaseGameplayManager : public VIDazedize::Managers::BaseManager {
public:
    static constexpr float DefaultGameboardFadeDuration = 0.35f;
    // The countdown plays its warning once it is this low.
    static constexpr float TimeRunningOutSeconds = 30.0f;
    // The banner's height, kept clear by the fall effects unless ads are removed.
    static constexpr float FallFXBottomOffsetPixels = 168.0f;
    static constexpr std::size_t HitBufferSize = 100;
    static constexpr int NoPopup = -1;
    static constexpr const char* PhysicsPieceFallFXKey = "PhysicsPieceFallFX";
    static constexpr const char* BoulderFallFXKey = "BoulderFallFX";
    static constexpr const char* LightingZapEffectKey = "LightingZapEffect";
    static constexpr const char* LightningExplosionKey = "LightningExplosion";
    static constexpr const char* TimeOverPopupName = "TimeOverPopup";
    static constexpr const char* UnlockGameboardHolePopupName = "UnlockGameboardHolePopup";
    static constexpr const char* GameplayScreenName = "GameplayScreen";
    static constexpr const char* GameplayScreenFTUEName = "GameplayScreenFTUE";
    static constexpr const char* PuzzleTimeUpAnalyticEvent = "AnalyticsEvent.GamePlay.PuzzleTimeUp";
    static constexpr const char* AdditionalTimeAddedAnalyticEvent =
        "AnalyticsEvent.GamePlay.AdditionalTimeAdded";

    ZibBaseGameplayManager();
    ~ZibBaseGameplayManager() override;

    // Seconds left on the board timer. The HUD hears whole-second steps: a new value is published only
    // when it differs from the last published one by a second or more; the first set announces [value, 0].
    float BoardTime() const noexcept { return _boardTime; }
    void SetBoardTime(float value);
    // Asked over the bus on every read.
    bool IsFTUELevel() const;
    bool IsFTUEPuzzle() const;

    bool IsPaused() const noexcept { return _isPaused; }
    bool IsPuzzleCompleted() const noexcept { return _isPuzzleCompleted; }
    bool HasTimeUp() const noexcept { return _hasTimeUp; }
    bool IsOutOfMoves() const noexcept { return _isOutOfMoves; }
    bool IsRemovingScrew() const noexcept { return _isRemovingScrew; }
    bool IsRemovingPhysicsPiece() const noexcept { return _isRemovingPhysicsPiece; }
    float AccumulatedTime() const noexcept { return _accumulatedTime; }
    float TotalBoardTime() const noexcept { return _totalBoardTime; }
    const std::shared_ptr<Gameboard>& CurrentGameboard() const noexcept { return _gameboard; }
    const std::shared_ptr<GameboardHistory>& History() const noexcept { return _gameboardHistory; }
    const std::map<Managers::PowerupType, int>& PowerupCounts() const noexcept { return _powerupCounts; }

    // --- per-frame step, life cycle
    void DoUpdate() override;
    // Physics back to the loop with normal gravity, the board destroyed, and every bus record the manager
    // attached removed, whether or not its start-up had finished.
    bool Dispose() override;

    // --- pause and play
    void PauseGame();
    // Never lifts the pause while a popup shows or waits: the per-frame step lifts it when they are gone.
    void ResumeGame();
    void HandleTimeUp();
    void TriggerShowSkipLevelAd();
    // Out of moves is announced after two checks in a row find no free hole, left at the first that finds
    // one.
    void CheckIsPlayerOutOfMoves();
    void GameboardHistorySaveState();

    // --- fallen elements
    // Not awaited by its callers: a fall effect clamped into the visible area.
    Platform::Task<> PhysicsPieceFallFX(const Platform::Transform& pieceTransform, std::string templateName);
    void DestroyPhysicsPieceFromOutsideScreen(const std::shared_ptr<PhysicsPiece>& physicsPiece);
    void DestroyObstacle(const std::shared_ptr<PhysicsActor>& actor);
    void CheckFrontBlockersCountForPhysicsPiece(const std::shared_ptr<PhysicsPiece>& physicsPiece);

    // Pushes the gameplay screen for the current puzzle and waits until it says it has initialised.
    Platform::Task<> ShowGameplayScreen(std::shared_ptr<GameboardScaler> gameboardScaler);

    // --- boosters (ZibBaseGameplayManagerBoosters.cpp)
    bool HasPowerupHitLimit(Managers::PowerupType type);
    int RequestPowerupUsageCount(Managers::PowerupType type) const;
    void IncrementPowerupUsage(Managers::PowerupType type);
    Platform::Task<> BoosterLightingZapStart(std::string correlationID);

    // --- touch input (ZibBaseGameplayManagerInput.cpp)
    void HandleScreenTouch(Platform::Vector2 screenPosition);
    // A UI element under the point that is not marked to let taps through to the board.
    static bool IsPointerOverUI(Platform::Vector2 screenPosition);
    bool CheckRaycastHitForFrontBlockers(const std::vector<Platform::RaycastHit2D>& hits) const;
    void CheckRaycastHitForRemovingPhysicsPiece(Platform::Vector3 worldPoint,
                                                const std::vector<Platform::RaycastHit2D>& hits);
    void CheckRaycastHitForRemovingScrew(const std::vector<Platform::RaycastHit2D>& hits);
    void CheckRaycastHitForClickingGameboardElements(Platform::Vector3 worldPoint,
                                                     const std::vector<Platform::RaycastHit2D>& hits);
    // The nearest of the list within maxDistance (3D distance, bound included); ties go to the earlier.
    template <class T>
    static std::shared_ptr<T> GetClosestComponent(Platform::Vector3 position,
                                                  const std::vector<std::shared_ptr<T>>& components,
                                                  float maxDistance);

protected:
    // --- slots added to the manager's
    virtual const std::type_info& LocalType() const = 0;
    virtual bool IsLevelEditorMode() const = 0;
    virtual bool IsFullTestMode() const = 0;
    // The per-puzzle reset; the subclass has placed `_gameboard` before it runs this.
    virtual Platform::Task<> SetupGameboard();
    virtual void OnRetryGame(const Platform::ArgsPtr& args);
    virtual void OnRetryPuzzle(const Platform::ArgsPtr& args);
    virtual void ForceLevelCompleted(const Platform::ArgsPtr& args);
    virtual void PuzzleCompleted(const Platform::ArgsPtr& args);
    virtual void OnBoosterReplayStart(const Platform::ArgsPtr& args);
    virtual Platform::Task<> ShowGameboardAnimation();
    virtual Platform::Task<> FadeGameBoard(float target, float duration);
    virtual Platform::Task<> FadeOutGameBoard(float duration);
    // The start of a subclass's board set-up: the out-of-time count cleared, the container made
    // transparent, the model of `_currentGameboardIndex` taken with its time (a level without that board is
    // refused here, before anything is shown). Returns the container's board scaler.
    std::shared_ptr<GameboardScaler>
    BeginGameboardSetup(const std::shared_ptr<Platform::SceneObject>& containerObject, GameboardModel& model);
    // The previous board destroyed and the model's built under the container and kept as `_gameboard`;
    // null, with nothing left built, when the token was cancelled meanwhile.
    static Platform::Task<std::shared_ptr<Gameboard>>
    ReplaceGameboard(std::shared_ptr<ZibBaseGameplayManager> self,
                     std::shared_ptr<Platform::SceneObject> containerObject, GameboardModel model,
                     Platform::CancellationToken token);
    // A new gameplay-screen-shown source, and the callback for the screen's DTO that completes it once.
    std::function<void()> NewGameplayScreenShownCallback();
    // The board's fade run together with the board container's fade to the same target; the board's alone
    // when the object carries no container.
    static Platform::Task<> FadeWithContainer(Platform::Task<> boardFade,
                                              const std::shared_ptr<Platform::SceneObject>& containerObject,
                                              float target, float duration);
    virtual void SendPowerupUsedAnalytic(Managers::PowerupType type, const std::string& correlationID);
    virtual void SendPowerupPowerupSelectionEnteredAnalytic(Managers::PowerupType type,
                                                            const std::string& correlationID);
    virtual void UpdateScreenTouches();

    void RegisterEvents() override;
    void Initialize() override;

    // The 2D world stands still (script-stepped) or steps with the loop.
    static void HaltPhysics() { Platform::Physics2D::SetSimulationMode(Platform::SimulationMode2D::Script); }
    static void RunPhysics() {
        Platform::Physics2D::SetSimulationMode(Platform::SimulationMode2D::FixedUpdate);
    }

    // The booster enable rule: the precondition holds and the per-puzzle limit is not reached.
    void UpdateUndoEnabled();
    void UpdateHammerEnabled();
    void UpdateRemoveScrewEnabled();

    std::shared_ptr<ZibGameboardFactory> _gameboardFactory;
    std::shared_ptr<Core::Settings::GameplaySettingsBase> _gameplaySettings;
    std::shared_ptr<Gameboard> _gameboard;
    std::shared_ptr<GameboardHistory> _gameboardHistory;
    int _levelIndex = 0;
    Managers::LevelData _levelData;
    int _currentGameboardIndex = 0;
    bool _isPausedFromPopup = false;
    bool _isPausedFromCode = false;
    bool _isPaused = false;
    bool _isPuzzleCompleted = false;
    bool _hasTimeUp = false;
    float _totalBoardTime = 0;
    float _accumulatedTime = 0;
    std::shared_ptr<UI::Utils::CameraScreenRectProvider> _cameraScreenRectProvider;
    bool _disableTimeCheck = false;
    bool _isRemovingScrew = false;
    bool _isRemovingPhysicsPiece = false;
    int _timeOverPopupID = NoPopup;
    int _outOfTimeCount = 0;
    bool _timeUpSFXPlayed = false;
    std::shared_ptr<Platform::Camera> _mainCamera;
    std::array<Platform::RaycastHit2D, HitBufferSize> _hits;
    std::optional<Platform::TaskCompletionSource<>> _gameplayScreenShown;
    ReactiveProperty<bool> _boosterUndoEnabled{false};
    ReactiveProperty<bool> _boosterRemoveScrewEnabled{true};
    ReactiveProperty<bool> _boosterHammerEnabled{true};
    std::map<Managers::PowerupType, int> _powerupCounts;
    std::map<Managers::PowerupType, std::string> _powerupCorrelationIDMapping;
    bool _isReplayModeActive = false;
    std::unique_ptr<ReactiveProperty<float>> _boardTimeReactiveProperty;
    float _boardTime = 0;
    std::shared_ptr<GameEnvironmentalController> _gameEnvironmentalEffects;
    bool _disableTimer = false;
    float _timeToCheckOutOfMoves = 0;
    bool _isOutOfMovesPreDetected = false;
    bool _isOutOfMoves = false;
    bool _checkPlayerOutOfMovesEnabled = false;
    Platform::Vector2 _inputPosition;
    bool _isPressed = false;
    bool _wasPressedThisFrame = false;
    bool _wasReleasedThisFrame = false;
    bool _hasShownSkipLevelAd = false;
    Platform::Vector3 _lastComboPosition;
    int _currentDestroyCombo = 0;
    Platform::DateTime _comboEndTime;
    static std::vector<Platform::UI::RaycastResult> UIRaycastResults;

private:
    static Platform::Task<> InitializeRun(std::shared_ptr<ZibBaseGameplayManager> self);
    static Platform::Task<> ShowGameboardAnimationRun(std::shared_ptr<ZibBaseGameplayManager> self);
    static Platform::Task<> PhysicsPieceFallFXRun(std::shared_ptr<ZibBaseGameplayManager> self,
                                                  Platform::Vector3 position, std::string templateName);
    static Platform::Task<> OnBoosterLightingZapStartRun(std::shared_ptr<ZibBaseGameplayManager> self,
                                                         std::string correlationID);
    static Platform::Task<> BoosterLightingZapStartRun(std::shared_ptr<ZibBaseGameplayManager> self,
                                                       std::string correlationID);
    std::shared_ptr<ZibBaseGameplayManager> Self();

    // The steps of the per-frame step after the countdown.
    void RemoveFallenElements();
    void DisposeReactiveValues();

    // --- bus handlers
    void OnDisableTime(const Platform::ArgsPtr& args);
    void OnBeforeScrewPlaced(const Platform::ArgsPtr& args);
    void OnAfterScrewPlaced(const Platform::ArgsPtr& args);
    void OnAfterPhysicsPieceRemoved(const Platform::ArgsPtr& args);
    void OnResumeGame(const Platform::ArgsPtr& args);
    void OnBoosterUndoStart(const Platform::ArgsPtr& args);
    void OnBoosterRemoveScrewStart(const Platform::ArgsPtr& args);
    void OnBoosterRemoveScrewEnd(const Platform::ArgsPtr& args);
    void OnBoosterLightingZapStart(const Platform::ArgsPtr& args);
    void OnPenaltySubtractAdditionalTime(const Platform::ArgsPtr& args);
    void OnBoosterAddAdditionalTime(const Platform::ArgsPtr& args);
    void OnBoosterHammerStart(const Platform::ArgsPtr& args);
    void OnBoosterHammerEnd(const Platform::ArgsPtr& args);
    void OnUnlockHoleRequested(const Platform::ArgsPtr& args);
    void OnPowerupUnlockHole(const Platform::ArgsPtr& args);

    Platform::Value RequestIsLevelEditorMode(const Platform::ArgsPtr& args);
    Platform::Value RequestIsFTUEPuzzle(const Platform::ArgsPtr& args);
    Platform::Value RequestIsPaused(const Platform::ArgsPtr& args);
    Platform::Value RequestIsRemoveScrewOn(const Platform::ArgsPtr& args);
    Platform::Value RequestIsRemovePhysicsPieceOn(const Platform::ArgsPtr& args);
    Platform::Value RequestUsageCountForPowerup(const Platform::ArgsPtr& args);
    Platform::Value RequestWindDirection(const Platform::ArgsPtr& args);
    Platform::Value RequestEnviromentEffectActive(const Platform::ArgsPtr& args);

    // Reused by the per-frame step so a frame in which elements fall allocates nothing for its lists.
    std::vector<std::shared_ptr<PhysicsPiece>> _fallenPieces;
    std::vector<std::shared_ptr<PhysicsActor>> _fallenObstacles;
    std::vector<std::shared_ptr<PhysicsPieceHole>> _holeScratch;
};

template <class T>
std::shared_ptr<T> ZibBaseGameplayManager::GetClosestComponent(
    Platform::Vector3 position, const std::vector<std::shared_ptr<T>>& components, float maxDistance) {
    std::shared_ptr<T> closest;
    const float limit = maxDistance * maxDistance;
    float best = 0;
    for (const auto& component : components) {
        if (!component || component->IsDestroyed()) {
            continue;
        }
        const float distance = (component->transform().position() - position).sqrMagnitude();
        if (distance <= limit && (!closest || distance < best)) {
            closest = component;
            best = distance;
        }
    }
    return closest;
}

} // namespace ZiBPlatform::Gameplay
