#pragma once

#include "Core/Managers/EventManager/EventObject.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelData.h"
#include "Scripts/PlatformCore/Managers/States/IGameState.h"

#include <memory>
#include <optional>

namespace Platform {
class SceneObject;
}

namespace ZiBPlatform::Gameplay {
class FullTestZibGameplayEngine;
}

namespace ZiBPlatform::States {

// The full-test walk: every board of every level from the start level on, each shown on the test screen
// for a moment, up to the last level the backend provides; then the all-levels popup, whose closing
// returns to the lobby. Entered from the lobby only. While it is current the game manager's full-test
// flag is up and "PlatformEvents.Game.Request_CurrentGameLevel" answers the level being shown; every end
// (quit, the popup, a level that cannot be loaded) goes back to the lobby, which ends the flag and
// destroys the test engine.
//
// Each visit has its own cancellation: a level load that finishes after the walk ended does nothing.
// Main thread only.
class FullTestGameState : public IGameState,
                          public VIDazedize::Managers::EventObject,
                          public std::enable_shared_from_this<FullTestGameState> {
public:
    explicit FullTestGameState(int startLevel);
    ~FullTestGameState() override;

    void EnterState(int shownCount) override;
    void ExitState() override;
    const GameStateType& StateType() const override;

    int CurrentLevel() const noexcept { return _currentLevel; }
    const std::shared_ptr<Gameplay::FullTestZibGameplayEngine>& GameplayEngine() const noexcept {
        return _gameplayEngine;
    }

protected:
    void RegisterEvents() override;

private:
    void OnLevelCompleted(const Platform::ArgsPtr& args);
    void OnNextGame(const Platform::ArgsPtr& args);
    void OnGameQuit(const Platform::ArgsPtr& args);
    Platform::Value RequestFullTestCurrentGameLevel(const Platform::ArgsPtr& args);

    // Loads the level and starts the engine on it (first) or plays it next; a failure ends the walk.
    static Platform::Task<> LoadAndPlay(std::shared_ptr<FullTestGameState> self, bool first,
                                        Platform::CancellationToken token);
    static Platform::Task<Managers::LevelData> GetLevelData(int level);
    void ReturnToLobby();

    std::shared_ptr<Gameplay::FullTestZibGameplayEngine> _gameplayEngine;
    int _currentLevel;
    std::optional<Platform::CancellationTokenSource> _visit;
    bool _returning = false;
    // Between a level's end and the next level's play.
    bool _levelEnded = false;
};

} // namespace ZiBPlatform::States
