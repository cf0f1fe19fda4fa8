/*
 * Runs a level from template registration to disposal. InitializeGameplayEngine stores the level
 * and starts InitializeRun, which awaits the frame objects, hands them to the engine and only then
 * initializes it, because RegisterManagers passes the container on to the gameplay manager. Later
 * levels come in through PlayNextLevel, which keeps the frames and managers and swaps the level
 * data. Dispose cancels the token the load was given, then destroys the frames. The steps share
 * _levelData, which is stored before an event or a manager is given it.
 */
#include "Scripts/Gameplay/ZibGameplayEngine.h"
#include "Scripts/UIScripts/Screens/Gameplay/EnviromentalEffects/ThemeInGameBackgroundController.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/Gameplay/GameboardContainerInGame.h"
#include "Scripts/Gameplay/GameboardScaler.h"
#include "Scripts/Gameplay/GameplayEngineFrames.h"
#include "Scripts/Gameplay/ZibGameplayManager.h"
#include "Scripts/Gameplay/ZibTutorialGameplayManager.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "TGDataAccess/Models/Theme.h"

#include <fmt/format.h>
#include <string>

namespace ZiBPlatform::Gameplay {

using TGDataAccess::Models::Theme;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Utils::CustomLogger;
using ZiBPlatform::Events::ZibGameplayEvents;
using ZiBPlatform::Events::ZiBPlatformEvents;

namespace {

// The frames' drawn areas, in world units: the background covers the screen, the container's background
// is the area a board is fitted into.
constexpr Platform::Vector2 GameBackgroundSize{12.0f, 22.0f};
constexpr Platform::Vector2 BoardAreaSize{10.0f, 12.0f};

} // namespace

// ---- templates

void ZibGameplayEngine::RegisterTemplates() {
    Platform::Templates::Register(GameBackgroundKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        auto picture = Platform::SceneObject::Create("Background", &root->transform());
        auto sprite = picture->AddComponent<Platform::SpriteRenderer>();
        sprite->SetSprite("Backgrounds/GameBackground");
        sprite->SetSize(GameBackgroundSize);
        // The travel theme's backdrop replaces the template's picture when there is one.
        root->AddComponent<UI::Screens::ThemeInGameBackgroundController>()->_themeBG = sprite;
    });
    // As with the background, the picture is a child of the root while the components sit on the
    // root itself, so they reach the picture through the renderer assigned to them.
    Platform::Templates::Register(
        GameboardContainerKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
            auto picture = Platform::SceneObject::Create("BoardBackground", &root->transform());
            auto sprite = picture->AddComponent<Platform::SpriteRenderer>();
            sprite->SetSprite("Backgrounds/BoardArea");
            sprite->SetSize(BoardAreaSize);
            root->AddComponent<GameboardContainerInGame>();
            // The scaler gets the renderer that was just sized to BoardAreaSize, 10 by 12 units,
            // so changing that constant also changes the area handed to it.
            root->AddComponent<GameboardScaler>()->BackgroundSpriteRenderer = sprite;
        });
}

void ZibGameplayEngine::UnregisterTemplates() {
    Platform::Templates::Unregister(GameBackgroundKey);
    Platform::Templates::Unregister(GameboardContainerKey);
}

// ---- the level run

void ZibGameplayEngine::InitializeGameplayEngine(int levelIndex, Managers::LevelData levelData) {
    // Both members are set before the run starts, since the coroutine takes no level arguments and
    // reads them from the engine after its load.
    _levelIndex = levelIndex;
    _levelData = std::move(levelData);
    // The shared pointer made here turns into the coroutine's weak one, so a pending load does not
    // keep the engine alive. SharedFromThis needs an engine that is already owned by a shared
    // pointer.
    InitializeRun(std::static_pointer_cast<ZibGameplayEngine>(SharedFromThis()), _lifetime.Token()).Forget();
}

// Static, with its parameters held by value, so that nothing in it depends on the engine object
// while the load is pending. The engine is reached again by locking the weak pointer after the
// await.
Platform::Task<> ZibGameplayEngine::InitializeRun(std::weak_ptr<ZibGameplayEngine> engine,
                                                  Platform::CancellationToken token) {
    try {
        auto load = GameplayEngineFrames::Load(engine, token);
        auto frames = co_await load;
        auto self = engine.lock();
        // Two separate ways to stop: the load brought no frames, or the engine went away in the
        // meantime. Past this check self keeps the engine's memory alive until the coroutine ends.
        if (!frames || GameplayEngineFrames::IsGone(self)) {
            co_return;
        }
        // The frames have to be stored before Initialize, as RegisterManagers reads the container
        // member when it builds the gameplay manager.
        self->_gameBackground = std::move(frames->GameBackground);
        self->_gameboardContainerSceneObject = std::move(frames->GameboardContainer);

        self->CleanInactiveScreens();
        self->Initialize();
        // Comes after Initialize, so the managers already exist when the event goes out.
        EventManager::Instance().Trigger(ZibGameplayEvents::Trigger_Initialize, self->_levelData);
        // Sent for the first level of a run only; PlayNextLevel does not send it. An exception
        // thrown here also ends in the catch below, with the managers already started.
        self->SendGamePlayScreenLoadedAnalyticEvent(self->_levelIndex, self->_levelData);
    } catch (const std::exception& e) {
        auto self = engine.lock();
        CustomLogger::LogError(self.get(), fmt::format("Error initializing gameplay engine: {0}",
                                                       Platform::DescribeException(e)));
    }
}

void ZibGameplayEngine::RegisterManagers() {
    CoreEngineBase::RegisterManagers();
    // Built from the stored first level and the loaded container. The engine keeps its own pointer
    // besides the list entry, because PlayNextLevel and the accessor need the concrete type.
    _gameplayManager =
        std::make_shared<ZibGameplayManager>(_levelIndex, _levelData, _gameboardContainerSceneObject);
    _managers->push_back(_gameplayManager);
    _managers->push_back(std::make_shared<ZibTutorialGameplayManager>());
}

void ZibGameplayEngine::PlayNextLevel(int levelIndex, Managers::LevelData levelData) {
    // The parameter is empty-handed after this move, so everything below reads the member instead.
    _levelData = std::move(levelData);
    CleanInactiveScreens();
    EventManager::Instance().Trigger(ZibGameplayEvents::Trigger_Initialize, _levelData);
    // There is no manager when initialization failed or has not finished; the data is still
    // replaced and the event still sent.
    if (_gameplayManager) {
        _gameplayManager->PlayNextLevel(levelIndex, _levelData);
    }
}

void ZibGameplayEngine::CleanInactiveScreens() {
    GameplayEngineFrames::CleanInactiveScreens();
}

void ZibGameplayEngine::SendGamePlayScreenLoadedAnalyticEvent(int levelIndex,
                                                              const Managers::LevelData& levelData) {
    auto& bus = EventManager::Instance();
    const int rank = bus.Request<int>(ZiBPlatformEvents::User::Request_ReplayRank);
    const auto theme =
        bus.Request<std::shared_ptr<Theme>>(ZiBPlatformEvents::Theme::Request_CurrentThemeData);
    const bool replay = bus.Request<bool>(ZiBPlatformEvents::Game::Request_GetIsReplayModeActive);
    const auto gameType = bus.Request<std::string>(ZiBPlatformEvents::Game::Request_GameplayType);
    // A level without gameboards reports a puzzle count of 0 and an empty name, as front() may not
    // be called on an empty list. A first board without a name and a missing theme also give empty
    // strings.
    bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent, std::string(GamePlayScreenLoadedAnalyticEvent),
                PropertyLogList{{"level", levelIndex},
                                {"isReplayMode", replay},
                                {"replayModeRank", rank},
                                {"puzzleCount", static_cast<int>(levelData.Gameboards.size())},
                                {"name", levelData.Gameboards.empty()
                                             ? std::string()
                                             : levelData.Gameboards.front().Name.value_or("")},
                                {"theme", theme ? theme->Name : std::string()},
                                {"gameType", gameType}});
}

// ---- end of the run

void ZibGameplayEngine::Dispose(bool isAppClosing) {
    if (isDisposed) {
        return;
    }
    // Cancelled before the frames are destroyed, so that a load still under way is told to stop
    // first.
    _lifetime.Cancel();
    _levelData = {};
    GameplayEngineFrames::Destroy(_gameBackground);
    GameplayEngineFrames::Destroy(_gameboardContainerSceneObject);
    CoreEngineBase::Dispose(isAppClosing);
    // Released last, so the pointer stays valid while the base class disposes.
    _gameplayManager.reset();
}

} // namespace ZiBPlatform::Gameplay
