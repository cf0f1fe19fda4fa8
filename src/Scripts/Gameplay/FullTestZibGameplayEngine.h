#pragma once

#include "Core/Core/CoreEngineBase.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelData.h"

#include <memory>

namespace Platform {
class SceneObject;
}

namespace ZiBPlatform::Gameplay {

class FullTestZibGameplayManager;

// The full-test mode's engine: the game's board frames and one FullTestZibGameplayManager, on a scene
// object named "FullTestZibGameplayEngine" that the full-test state creates and destroys. Main thread only.
class FullTestZibGameplayEngine : public VIDazedize::Core::CoreEngineBase {
public:
    static constexpr const char* SceneObjectName = "FullTestZibGameplayEngine";

    FullTestZibGameplayEngine() = default;

    // Not awaited: the frames load, then the manager is registered and started. A failure is logged.
    void InitializeGameplayEngine(int levelIndex, Managers::LevelData levelData);
    void PlayNextLevel(int levelIndex, Managers::LevelData levelData);
    void CleanInactiveScreens();

    int LevelIndex() const noexcept { return _levelIndex; }
    const std::shared_ptr<FullTestZibGameplayManager>& GameplayManager() const noexcept {
        return _gameplayManager;
    }

protected:
    void RegisterManagers() override;
    void Dispose(bool isAppClosing) override;

private:
    static Platform::Task<> InitializeRun(std::weak_ptr<FullTestZibGameplayEngine> engine,
                                          Platform::CancellationToken token);

    int _levelIndex = 0;
    Managers::LevelData _levelData;
    std::shared_ptr<Platform::SceneObject> _gameBackground;
    std::shared_ptr<Platform::SceneObject> _gameboardContainerSceneObject;
    std::shared_ptr<FullTestZibGameplayManager> _gameplayManager;
    // Ends the frame loads when the engine goes.
    Platform::CancellationTokenSource _lifetime;
};

} // namespace ZiBPlatform::Gameplay
