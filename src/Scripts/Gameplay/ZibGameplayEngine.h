#pragma once

#include "Core/Core/CoreEngineBase.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Gameplay/GameplayEngineFrames.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelData.h"

#include <memory>
#include <optional>

namespace Platform {
class SceneObject;
}

namespace ZiBPlatform::Gameplay {

class ZibGameplayManager;

// The engine of a level run: a second core engine that exists while a level state plays its levels. The
// level state puts it on a scene object named "ZibGameplayEngine", hands it the first level with
// InitializeGameplayEngine and each following one with PlayNextLevel, and destroys the object when the run
// ends. It frames the board with the "GameBackground" and "GameboardContainer" templates, owns the gameplay
// and tutorial managers and drives them every frame (the tutorial manager first, as the last registered).
// Main thread only.
class ZibGameplayEngine : public VIDazedize::Core::CoreEngineBase {
public:
    static constexpr const char* SceneObjectName = "ZibGameplayEngine";
    static constexpr const char* GameBackgroundKey = GameplayEngineFrames::GameBackgroundKey;
    static constexpr const char* GameboardContainerKey = GameplayEngineFrames::GameboardContainerKey;
    static constexpr const char* GamePlayScreenLoadedAnalyticEvent =
        "AnalyticsEvent.GamePlay.GamePlayScreenLoaded";

    ZibGameplayEngine() = default;

    // Not awaited by the level state: the templates load, then the managers are registered and started. A
    // failure is logged and leaves the run without managers; an engine destroyed during the loads stops
    // there.
    void InitializeGameplayEngine(int levelIndex, Managers::LevelData levelData);
    // Another level of the same run, played by the same gameplay manager. The engine's own level index
    // stays the first level's.
    void PlayNextLevel(int levelIndex, Managers::LevelData levelData);
    void CleanInactiveScreens();

    int LevelIndex() const noexcept { return _levelIndex; }
    const Managers::LevelData& LevelData() const noexcept { return _levelData; }
    const std::shared_ptr<ZibGameplayManager>& GameplayManager() const noexcept { return _gameplayManager; }
    const std::shared_ptr<Platform::SceneObject>& GameBackground() const noexcept { return _gameBackground; }
    const std::shared_ptr<Platform::SceneObject>& GameboardContainer() const noexcept {
        return _gameboardContainerSceneObject;
    }

    // The two frame templates: a background sprite, and the container the boards are built under with its
    // fade component and board scaler. The game registers them once; tests register and drop them.
    static void RegisterTemplates();
    static void UnregisterTemplates();

protected:
    void RegisterManagers() override;
    void Dispose(bool isAppClosing) override;

private:
    static Platform::Task<> InitializeRun(std::weak_ptr<ZibGameplayEngine> engine,
                                          Platform::CancellationToken token);
    void SendGamePlayScreenLoadedAnalyticEvent(int levelIndex, const Managers::LevelData& levelData);

    int _levelIndex = 0;
    Managers::LevelData _levelData;
    std::shared_ptr<Platform::SceneObject> _gameBackground;
    std::shared_ptr<Platform::SceneObject> _gameboardContainerSceneObject;
    std::shared_ptr<ZibGameplayManager> _gameplayManager;
    // Ends the template loads when the engine goes.
    Platform::CancellationTokenSource _lifetime;
};

} // namespace ZiBPlatform::Gameplay
