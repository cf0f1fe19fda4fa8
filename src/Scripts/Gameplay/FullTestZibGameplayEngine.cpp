/*
 * Loads the board frames asynchronously, then brings up the manager that walks through the level's
 * boards. The level data and frames are stored before Initialize, because RegisterManagers passes
 * them to the manager's constructor. Later levels reuse the same frames and manager through
 * PlayNextLevel, and Dispose cancels a load still under way.
 */
#include "Scripts/Gameplay/FullTestZibGameplayEngine.h"

#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Exceptions.h"
#include "Scripts/Gameplay/FullTestZibGameplayManager.h"
#include "Scripts/Gameplay/GameplayEngineFrames.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"

#include <fmt/format.h>

namespace ZiBPlatform::Gameplay {

using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::CustomLogger;
using ZiBPlatform::Events::ZibGameplayEvents;

void FullTestZibGameplayEngine::InitializeGameplayEngine(int levelIndex, Managers::LevelData levelData) {
    _levelIndex = levelIndex;
    _levelData = std::move(levelData);
    InitializeRun(std::static_pointer_cast<FullTestZibGameplayEngine>(SharedFromThis()), _lifetime.Token())
        .Forget();
}

// Takes the engine weakly so that a pending load does not keep it alive; it is locked only after
// the wait.
Platform::Task<> FullTestZibGameplayEngine::InitializeRun(std::weak_ptr<FullTestZibGameplayEngine> engine,
                                                          Platform::CancellationToken token) {
    try {
        auto load = GameplayEngineFrames::Load(engine, token);
        auto frames = co_await load;
        auto self = engine.lock();
        // Without frames, or with the engine gone during the load, nothing is registered and no
        // event is raised.
        if (!frames || GameplayEngineFrames::IsGone(self)) {
            co_return;
        }
        self->_gameBackground = std::move(frames->GameBackground);
        self->_gameboardContainerSceneObject = std::move(frames->GameboardContainer);
        self->CleanInactiveScreens();
        self->Initialize();
        EventManager::Instance().Trigger(ZibGameplayEvents::Trigger_Initialize, self->_levelData);
    } catch (const std::exception& e) {
        // Locked again because the pointer from the try block is out of scope here, and the engine
        // may have gone meanwhile.
        auto self = engine.lock();
        CustomLogger::LogError(
            self.get(), fmt::format("FullTestZibGameplayEngine InitializeGameplayEngine exception: {0}",
                                    Platform::DescribeException(e)));
    }
}

void FullTestZibGameplayEngine::RegisterManagers() {
    CoreEngineBase::RegisterManagers();
    _gameplayManager =
        std::make_shared<FullTestZibGameplayManager>(_levelIndex, _levelData, _gameboardContainerSceneObject);
    // The base's list gets the manager too, while the typed member stays for PlayNextLevel.
    _managers->push_back(_gameplayManager);
}

void FullTestZibGameplayEngine::CleanInactiveScreens() {
    GameplayEngineFrames::CleanInactiveScreens();
}

void FullTestZibGameplayEngine::PlayNextLevel(int levelIndex, Managers::LevelData levelData) {
    _levelData = std::move(levelData);
    CleanInactiveScreens();
    EventManager::Instance().Trigger(ZibGameplayEvents::Trigger_Initialize, _levelData);
    // Until RegisterManagers has run there is no manager, so an early call starts no board.
    if (_gameplayManager) {
        _gameplayManager->PlayNextLevel(levelIndex, _levelData);
    }
}

void FullTestZibGameplayEngine::Dispose(bool isAppClosing) {
    if (isDisposed) {
        return;
    }
    // Cancelled before the frames are destroyed, so that a load still running is told to end
    // first.
    _lifetime.Cancel();
    _levelData = {};
    GameplayEngineFrames::Destroy(_gameBackground);
    GameplayEngineFrames::Destroy(_gameboardContainerSceneObject);
    CoreEngineBase::Dispose(isAppClosing);
    _gameplayManager.reset();
}

} // namespace ZiBPlatform::Gameplay
