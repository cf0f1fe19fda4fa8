#include "Scripts/Gameplay/ZibGameplayEngine.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Networking/Networking.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/GeneralUtils.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/Gameplay/GameboardContainerInGame.h"
#include "Scripts/Gameplay/GameboardScaler.h"
#include "Scripts/Gameplay/ZibGameplayManager.h"
#include "Scripts/Gameplay/ZibTutorialGameplayManager.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Managers/ThemeManager/Theme.h"

#include <fmt/format.h>
#include <string>

namespace ZiBPlatform::Gameplay {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::GeneralUtils;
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
    });
    Platform::Templates::Register(
        GameboardContainerKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
            auto picture = Platform::SceneObject::Create("BoardBackground", &root->transform());
            auto sprite = picture->AddComponent<Platform::SpriteRenderer>();
            sprite->SetSprite("Backgrounds/BoardArea");
            sprite->SetSize(BoardAreaSize);
            root->AddComponent<GameboardContainerInGame>();
            root->AddComponent<GameboardScaler>()->BackgroundSpriteRenderer = sprite;
        });
}

void ZibGameplayEngine::UnregisterTemplates() {
    Platform::Templates::Unregister(GameBackgroundKey);
    Platform::Templates::Unregister(GameboardContainerKey);
}

// ---- the level run

void ZibGameplayEngine::InitializeGameplayEngine(int levelIndex, Managers::LevelData levelData) {
    _levelIndex = levelIndex;
    _levelData = std::move(levelData);
    InitializeRun(std::static_pointer_cast<ZibGameplayEngine>(SharedFromThis()), _lifetime.Token()).Forget();
}

bool ZibGameplayEngine::IsGone(const std::shared_ptr<ZibGameplayEngine>& engine) {
    return !engine || engine->IsDestroyed() || engine->isDisposed;
}

Platform::Task<std::shared_ptr<Platform::SceneObject>>
ZibGameplayEngine::LoadFrame(std::weak_ptr<ZibGameplayEngine> engine, const char* key,
                             Platform::CancellationToken token) {
    Platform::Transform* parent = nullptr;
    if (auto alive = engine.lock(); !IsGone(alive)) {
        parent = &alive->transform();
    } else {
        co_return nullptr;
    }
    auto load = GeneralUtils::LoadAndInstantiateTemplateAsync(key, parent, token);
    auto frame = co_await load;
    if (IsGone(engine.lock()) || token.IsCancellationRequested()) {
        if (frame && !frame->IsDestroyed()) {
            Platform::Destroy(frame);
        }
        co_return nullptr;
    }
    if (!frame) {
        throw Platform::InvalidOperationException(fmt::format("template {0} could not be loaded", key));
    }
    frame->transform().SetLocalPosition(Platform::Vector3::zero());
    co_return frame;
}

Platform::Task<> ZibGameplayEngine::InitializeRun(std::weak_ptr<ZibGameplayEngine> engine,
                                                  Platform::CancellationToken token) {
    try {
        auto background = LoadFrame(engine, GameBackgroundKey, token);
        auto backgroundObject = co_await background;
        auto self = engine.lock();
        if (!backgroundObject || IsGone(self)) {
            co_return;
        }
        self->_gameBackground = std::move(backgroundObject);
        self.reset();

        auto container = LoadFrame(engine, GameboardContainerKey, token);
        auto containerObject = co_await container;
        self = engine.lock();
        if (!containerObject || IsGone(self)) {
            co_return;
        }
        self->_gameboardContainerSceneObject = std::move(containerObject);

        self->CleanInactiveScreens();
        self->Initialize();
        EventManager::Instance().Trigger(ZibGameplayEvents::Trigger_Initialize, self->_levelData);
        self->SendGamePlayScreenLoadedAnalyticEvent(self->_levelIndex, self->_levelData);
    } catch (const std::exception& e) {
        auto self = engine.lock();
        CustomLogger::LogError(self.get(), fmt::format("Error initializing gameplay engine: {0}",
                                                       Platform::DescribeException(e)));
    }
}

void ZibGameplayEngine::RegisterManagers() {
    CoreEngineBase::RegisterManagers();
    _gameplayManager =
        std::make_shared<ZibGameplayManager>(_levelIndex, _levelData, _gameboardContainerSceneObject);
    _managers->push_back(_gameplayManager);
    _managers->push_back(std::make_shared<ZibTutorialGameplayManager>());
}

void ZibGameplayEngine::PlayNextLevel(int levelIndex, Managers::LevelData levelData) {
    _levelData = std::move(levelData);
    CleanInactiveScreens();
    EventManager::Instance().Trigger(ZibGameplayEvents::Trigger_Initialize, _levelData);
    if (_gameplayManager) {
        _gameplayManager->PlayNextLevel(levelIndex, _levelData);
    }
}

void ZibGameplayEngine::CleanInactiveScreens() {
    VIDazedize::Network::Networking::Instance().RequestIndex = 0;
    // Nobody waits for the screens to go; with no screens manager there is nothing to clean.
    EventManager::Instance()
        .Request<Platform::Task<>>(CoreEvents::UI::Request_DestroyInactiveScreens)
        .Forget();
}

void ZibGameplayEngine::SendGamePlayScreenLoadedAnalyticEvent(int levelIndex,
                                                              const Managers::LevelData& levelData) {
    auto& bus = EventManager::Instance();
    const int rank = bus.Request<int>(ZiBPlatformEvents::User::Request_ReplayRank);
    const auto theme =
        bus.Request<std::shared_ptr<Theme>>(ZiBPlatformEvents::Theme::Request_CurrentThemeData);
    const bool replay = bus.Request<bool>(ZiBPlatformEvents::Game::Request_GetIsReplayModeActive);
    const auto gameType = bus.Request<std::string>(ZiBPlatformEvents::Game::Request_GameplayType);
    bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent, std::string(GamePlayScreenLoadedAnalyticEvent),
                PropertyLogList{{"level", levelIndex},
                                {"isReplayMode", replay},
                                {"replayModeRank", rank},
                                {"puzzleCount", static_cast<int>(levelData.Gameboards.size())},
                                {"name", levelData.Gameboards.empty() ? std::string()
                                                                      : levelData.Gameboards.front().Name},
                                {"theme", theme ? theme->Name : std::string()},
                                {"gameType", gameType}});
}

// ---- end of the run

void ZibGameplayEngine::Dispose(bool isAppClosing) {
    if (isDisposed) {
        return;
    }
    _lifetime.Cancel();
    _levelData = {};
    if (_gameBackground && !_gameBackground->IsDestroyed()) {
        Platform::Destroy(_gameBackground);
    }
    _gameBackground.reset();
    if (_gameboardContainerSceneObject && !_gameboardContainerSceneObject->IsDestroyed()) {
        Platform::Destroy(_gameboardContainerSceneObject);
    }
    _gameboardContainerSceneObject.reset();
    CoreEngineBase::Dispose(isAppClosing);
    _gameplayManager.reset();
}

} // namespace ZiBPlatform::Gameplay
