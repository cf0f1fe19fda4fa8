#pragma once

#include "Platform/Runtime/Args.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Gameplay/Models/GameboardModel.h"
#include "Scripts/Gameplay/ZibBaseGameplayManager.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelData.h"

#include <memory>
#include <typeinfo>

namespace Platform {
class SceneObject;
}

namespace ZiBPlatform::Gameplay {

class GameboardScaler;

// The full-test mode's manager: builds each board of a level in turn on its test screen, leaves it on
// show for a moment (a screenshot of it in an editor run), counts it as completed and moves on; after the
// level's last board it asks for the next level. None of the base class's per-frame gameplay runs, and no
// board can fail. Main thread only; its waits end with the manager's cancellation token.
class FullTestZibGameplayManager : public ZibBaseGameplayManager {
public:
    static constexpr const char* PuzzleScreenshotRelativePath = "Screenshots/Puzzles";
    static constexpr double OnScreenSeconds = 1.0;
    static constexpr double AfterScreenshotSeconds = 0.5;

    FullTestZibGameplayManager(int levelIndex, Managers::LevelData levelData,
                               std::shared_ptr<Platform::SceneObject> gameboardContainerSceneObject);
    ~FullTestZibGameplayManager() override;

    int ErrorCode() const override;
    void DoUpdate() override {}

    void PlayNextLevel(int levelIndex, Managers::LevelData levelData);
    void StartNextPuzzle();
    Platform::Task<> ShowFullTestGameplayScreen(std::shared_ptr<GameboardScaler> scaler);
    // Beside the data folder: "<parent of the data folder>/Screenshots/Puzzles/Board{level}_{board}.png".
    // Nothing when the data folder has no parent. A capture that fails is logged.
    void TakeScreenshot();

    int LevelIndex() const noexcept { return _levelIndex; }
    int CurrentGameboardIndex() const noexcept { return _currentGameboardIndex; }
    const GameboardModel& CurrentGameboardModel() const noexcept { return _currentGameboardModel; }

protected:
    const std::type_info& LocalType() const override { return typeid(FullTestZibGameplayManager); }
    bool IsLevelEditorMode() const override { return false; }
    bool IsFullTestMode() const override { return true; }
    Platform::Task<> SetupGameboard() override;
    void OnRetryGame(const Platform::ArgsPtr& /*args*/) override {}
    void PuzzleCompleted(const Platform::ArgsPtr& args) override;
    Platform::Task<> FadeGameBoard(float target, float duration) override;
    Platform::Task<> FadeOutGameBoard(float duration) override;

private:
    static Platform::Task<> SetupGameboardRun(std::shared_ptr<FullTestZibGameplayManager> self);
    // SetupGameboard for the starters that do not wait: a failure is logged.
    static Platform::Task<> RunSetupGameboard(std::shared_ptr<FullTestZibGameplayManager> self);
    std::shared_ptr<FullTestZibGameplayManager> SelfAsFullTest();
    static bool IsDevelopmentEditorRun();

    GameboardModel _currentGameboardModel;
    std::shared_ptr<Platform::SceneObject> _gameboardContainerSceneObject;
};

} // namespace ZiBPlatform::Gameplay
