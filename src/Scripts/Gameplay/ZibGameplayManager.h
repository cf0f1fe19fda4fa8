#pragma once

#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Gameplay/Models/GameboardModel.h"
#include "Scripts/Gameplay/ZibBaseGameplayManager.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelData.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupMapping.h"

#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

namespace Platform {
class SceneObject;
}

namespace ZiBPlatform::Managers {
class PowerupConfigDTO;
}

namespace ZiBPlatform::Gameplay {

// The game's gameplay manager: plays a level as its sequence of puzzles. It builds each puzzle's board
// under the engine's board container, starts it, reacts when it is solved (the difficulty popup between
// puzzles, the level-completed announcements after the last), handles the retries and the Replay booster,
// applies the power-ups carried into a puzzle, chains the first-time snow and ice explanations and offers
// the tutorial and ad tooltips (ZibGameplayManagerPowerups.cpp), and reports the power-up analytics
// (ZibGameplayManagerAnalytics.cpp). It owns the board's wind and earthquake effects.
//
// One per level run, owned by the gameplay engine. Main thread only; the work nobody awaits holds the
// manager and end quietly when the manager's cancellation token is cancelled.
class ZibGameplayManager : public ZibBaseGameplayManager {
public:
    static constexpr const char* SnowFeatureFtuePopupName = "SnowFeatureFtuePopup";
    static constexpr const char* IceFeatureFtuePopupName = "IceFeatureFtuePopup";
    static constexpr const char* DifficultyIncreasedPopupName = "DifficultyIncreasedPopup";
    static constexpr const char* TravelGameplayType = "Travel";
    static constexpr const char* PowerupUsedAnalyticEvent = "AnalyticsEvent.GamePlay.PowerupUsed";
    static constexpr const char* PowerupSelectionEnteredAnalyticEvent =
        "AnalyticsEvent.GamePlay.PowerupSelectionEntered";
    static constexpr const char* PowerupBoughtAnalyticEvent = "AnalyticsEvent.GamePlay.PowerupBought";
    // The waits between puzzles and around carried power-ups, in seconds of unscaled time.
    static constexpr double PuzzleCompleteBannerSeconds = 2.0;
    static constexpr float PuzzleCompleteFadeOutSeconds = 0.25f;
    static constexpr double AfterFadeOutSeconds = 0.5;
    static constexpr double AfterDifficultyPopupPushSeconds = 0.1;
    static constexpr double BeforeCarriedPowerupsSeconds = 1.0;
    static constexpr double BetweenLightningStrikesSeconds = 2.0;
    // The difficulty popup is shown from this level index on.
    static constexpr int DifficultyPopupFirstLevelIndex = 2;
    static constexpr int AdTooltipInterstitialStage = 2;

    ZibGameplayManager(int levelIndex, Managers::LevelData levelData,
                       std::shared_ptr<Platform::SceneObject> gameboardContainerSceneObject);
    ~ZibGameplayManager() override;

    int ErrorCode() const override;
    // The base class's frame; then the environment effects while the board is in play.
    void DoUpdate() override;

    // The next level with the same manager: its first board, the level's time and the time check reset.
    void PlayNextLevel(int levelIndex, Managers::LevelData levelData);

    // A purchase report; no flow of the game calls it.
    void SendPowerupAnalytic(const Managers::PowerupConfigDTO& powerupConfigDTO,
                             const std::string& correlationID, int levelID, int puzzleIndex);

    int LevelIndex() const noexcept { return _levelIndex; }
    int CurrentGameboardIndex() const noexcept { return _currentGameboardIndex; }
    const GameboardModel& CurrentGameboardModel() const noexcept { return _currentGameboardModel; }
    float TimeTaken() const noexcept { return _timeTaken; }
    bool IsArtLevel() const noexcept { return _isArtLevel; }
    bool IsGameboardSetupInProgress() const noexcept { return _gameboardSetupInProgress; }
    bool IsPuzzleStarted() const noexcept { return _puzzleStarted; }
    bool AreAccumulativeModifiersAvailable() const noexcept { return _accumulativeModifiersAvailable; }
    const Managers::PowerupMappingList& CachedPowerupsToApply() const noexcept {
        return _cachedPowerupsToApply;
    }

protected:
    void RegisterEvents() override;
    void Initialize() override;
    const std::type_info& LocalType() const override { return typeid(ZibGameplayManager); }
    bool IsLevelEditorMode() const override { return false; }
    bool IsFullTestMode() const override { return false; }
    // Builds and shows the board of `_currentGameboardIndex`. A failure or cancellation ends the task with
    // it and leaves the manager ready for the next set-up.
    Platform::Task<> SetupGameboard() override;
    void OnRetryGame(const Platform::ArgsPtr& args) override;
    void OnRetryPuzzle(const Platform::ArgsPtr& args) override;
    void PuzzleCompleted(const Platform::ArgsPtr& args) override;
    void OnBoosterReplayStart(const Platform::ArgsPtr& args) override;
    // The board and the container together.
    Platform::Task<> FadeGameBoard(float target, float duration) override;
    Platform::Task<> FadeOutGameBoard(float duration) override;
    void SendPowerupUsedAnalytic(Managers::PowerupType type, const std::string& correlationID) override;
    void SendPowerupPowerupSelectionEnteredAnalytic(Managers::PowerupType type,
                                                    const std::string& correlationID) override;

private:
    std::shared_ptr<ZibGameplayManager> SelfAsGameplayManager();
    bool IsQuietEnd(const std::exception& error) const;

    static Platform::Task<> SetupGameboardRun(std::shared_ptr<ZibGameplayManager> self);
    // SetupGameboard for the starters that do not wait: a failure is logged.
    static Platform::Task<> RunSetupGameboard(std::shared_ptr<ZibGameplayManager> self);
    void StartNextPuzzle();
    void OnPuzzleStarted(bool afterApplyAccumulativeModifiers);
    // The first-time snow or ice explanation when the board has that blocker and the player has not seen
    // it: marked as seen, then pushed. True when one was pushed.
    bool ShowFirstTimeBlockerPopup(bool pauseGame);
    void ShowDifficultyIncreasePopup(bool showTransitionAnim);
    static Platform::Task<> ShowDifficultyIncreasePopupRun(std::shared_ptr<ZibGameplayManager> self,
                                                           bool showTransitionAnim);
    bool CheckIsArtLevel() const;
    // Starts the puzzle again: the board index 0 is built at once, a later one goes through the difficulty
    // popup (or its absence) without the transition.
    void RestartCurrentPuzzle();
    void FireLevelRetried();

    // --- carried power-ups and tooltips (ZibGameplayManagerPowerups.cpp)
    void DifficultyIncreasePopupClosed(const Platform::ArgsPtr& args);
    void OnResumeGameAfterPopups(const Platform::ArgsPtr& args);
    void ApplyAccumulativeModifiersAvailable(const Platform::ArgsPtr& args);
    static Platform::Task<> ApplyAccumulativeModifiersRun(std::shared_ptr<ZibGameplayManager> self,
                                                          Managers::PowerupMappingList powerups);
    void AccumalitiveModifiersApplied();
    void MarkAdTutorialComplete(const Platform::ArgsPtr& args);
    void AdTooltipDismissed(const Platform::ArgsPtr& args);
    void AdditionalTimeBought(const Platform::ArgsPtr& args);
    static Platform::Task<> AdditionalTimeBoughtRun(std::shared_ptr<ZibGameplayManager> self, float seconds,
                                                    Managers::PowerupType type, std::string correlationID);
    // The gameplay screen's add-time animation; its failure (or a missing screen) is ignored.
    static Platform::Task<> DisplayAdditionalTime(float seconds);

    // --- analytics (ZibGameplayManagerAnalytics.cpp)
    void SendPowerupEvent(const char* eventName, Managers::PowerupType type,
                          const std::string& correlationID);

    // --- requests
    Platform::Value RequestActiveEnvironmentalModifier(const Platform::ArgsPtr& args);
    Platform::Value RequestUnlockableHolePosition(const Platform::ArgsPtr& args);

    GameboardModel _currentGameboardModel;
    std::shared_ptr<Platform::SceneObject> _gameboardContainerSceneObject;
    float _timeTaken = 0;
    bool _isArtLevel = false;
    bool _accumulativeModifiersAvailable = false;
    Platform::ArgsPtr _accumulativeModifiersArgs;
    bool _gameboardSetupInProgress = false;
    Managers::PowerupMappingList _cachedPowerupsToApply;
    bool _puzzleStarted = false;
    // The ad tooltip is considered once per puzzle start: the screen that declines it answers at once with
    // the resume event, which comes back here.
    bool _adTooltipConsidered = false;
};

} // namespace ZiBPlatform::Gameplay
