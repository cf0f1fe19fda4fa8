/*
 * Walks through the game's levels one after another in a test engine, beginning at a given level.
 * EnterState creates the engine and starts LoadAndPlay, which awaits the level data and hands it
 * over; a completed level raises the number and triggers the next load. The walk ends in
 * ReturnToLobby, on a quit or a failed load, while passing the last level first shows a popup. The
 * visit's cancellation token stops a load still pending at exit, and two flags keep repeated
 * events from advancing or leaving twice.
 */
#include "Scripts/PlatformCore/Managers/States/FullTestGameState.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Gameplay/FullTestZibGameplayEngine.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/States/GameStateTypes.h"
#include "Scripts/PlatformCore/Managers/States/LobbyState.h"

#include <fmt/format.h>

namespace ZiBPlatform::States {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventDTO;
using VIDazedize::Managers::EventKey;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::ListenerEventDTO;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;

namespace {
using VIDazedize::Managers::Bus;
} // namespace

FullTestGameState::FullTestGameState(int startLevel) : _currentLevel(startLevel) {}

FullTestGameState::~FullTestGameState() {
    // A state dropped without its exit leaves nothing on the bus.
    RemoveEventListeners();
    RemoveEventRequests();
}

const GameStateType& FullTestGameState::StateType() const {
    return GameStateTypes::FullTestGameState;
}

void FullTestGameState::RegisterEvents() {
    using Self = FullTestGameState;
    const auto listener = [this](EventKey key, void (Self::*method)(const Platform::ArgsPtr&)) {
        return ListenerEventDTO(std::string(key.Text()), EventListener::Bind(this, method));
    };
    // Completing a level arrives at OnLevelCompleted, which itself triggers Trigger_NextGame and
    // so reaches OnNextGame through the bus.
    RegisterEventDTOs({listener(CoreEvents::Gameplay::Trigger_MoveToNextLevel, &Self::OnLevelCompleted),
                       listener(CoreEvents::Gameplay::Trigger_NextGame, &Self::OnNextGame),
                       listener(CoreEvents::Gameplay::Trigger_GameQuit, &Self::OnGameQuit)},
                      {EventDTO(std::string(ZiBPlatformEvents::Game::Request_FullTestCurrentGameLevel.Text()),
                                RequestHandler::Bind(this, &Self::RequestFullTestCurrentGameLevel))});
}

void FullTestGameState::EnterState(int /*shownCount*/) {
    // A fresh token source per entry: one cancelled by an earlier exit would stop the new load at
    // once. The flags are reset for the same reason.
    _visit.emplace();
    _returning = false;
    _levelEnded = false;
    InitializeEvents();
    Bus().Trigger(ZiBPlatformEvents::Game::Trigger_FullTestModeStarted);
    Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_UpdateTheme, _currentLevel);
    auto engineObject = Platform::SceneObject::Create(Gameplay::FullTestZibGameplayEngine::SceneObjectName);
    // The engine has to exist before LoadAndPlay runs, which treats a missing engine as a failure
    // and goes back to the lobby.
    _gameplayEngine = engineObject->AddComponent<Gameplay::FullTestZibGameplayEngine>();
    Bus().Trigger(CoreEvents::Audio::Trigger_AudioPlay, VIDazedize::Settings::Audio::AudioTypeId::Music_Game);
    // Nobody awaits this task, so LoadAndPlay handles its own exceptions, and the shared pointer
    // passed in keeps the state alive until the load ends.
    LoadAndPlay(shared_from_this(), true, _visit->Token()).Forget();
}

void FullTestGameState::ExitState() {
    if (_visit) {
        // A load that resumes after this sees the cancelled token and leaves without touching the
        // engine or the lobby.
        _visit->Cancel();
    }
    RemoveEventListeners();
    RemoveEventRequests();
}

// ---- the walk

Platform::Task<Managers::LevelData> FullTestGameState::GetLevelData(int level) {
    auto request = Bus().AsyncRequest(ZiBPlatformEvents::LevelManager::Request_LevelDataFromIndex,
                                      Platform::Args::Of(level));
    const Platform::Value answer = co_await request;
    Managers::LevelData data;
    // An answer that holds no level data becomes an exception, so LoadAndPlay deals with it in the
    // same place as a failed request.
    if (!answer.TryGet(data)) {
        throw Platform::InvalidOperationException("Failed to load level");
    }
    co_return data;
}

Platform::Task<> FullTestGameState::LoadAndPlay(std::shared_ptr<FullTestGameState> self, bool first,
                                                Platform::CancellationToken token) {
    // Read before the wait, so the engine and the error message get the level that was requested
    // even if the member changes meanwhile.
    const int level = self->_currentLevel;
    try {
        auto load = GetLevelData(level);
        auto data = co_await load;
        // The state may have been left during the wait, so this comes before any use of the
        // engine.
        if (token.IsCancellationRequested()) {
            co_return;
        }
        if (!self->_gameplayEngine || self->_gameplayEngine->IsDestroyed()) {
            throw Platform::InvalidOperationException("the test engine is gone");
        }
        // The first level of a visit sets the engine up; later ones reuse the same engine.
        if (first) {
            self->_gameplayEngine->InitializeGameplayEngine(level, std::move(data));
        } else {
            self->_gameplayEngine->PlayNextLevel(level, std::move(data));
        }
        // Cleared only once the next level has been handed over, so completions reported while it
        // loads are still ignored.
        self->_levelEnded = false;
    } catch (const std::exception& e) {
        // A failure after the exit is dropped silently; returning to the lobby from here would
        // push a second state change.
        if (token.IsCancellationRequested()) {
            co_return;
        }
        CustomLogger::LogError(self.get(), fmt::format("Failed to load level for {0}. Exception: {1}", level,
                                                       Platform::DescribeException(e)));
        self->ReturnToLobby();
    }
}

void FullTestGameState::OnLevelCompleted(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    // One level's end moves the walk on once, however often it is reported before the next one plays.
    if (_levelEnded) {
        CustomLogger::Log(this, "The level has ended already; a repeated move to the next level is ignored");
        return;
    }
    // Set before the trigger below, so a completion reported during that call is already a repeat.
    _levelEnded = true;
    ++_currentLevel;
    Bus().Trigger(CoreEvents::Gameplay::Trigger_NextGame);
}

void FullTestGameState::OnNextGame(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    // The triggers below can lead to the exit of this state, so it is held until the method ends.
    const auto keepAlive = shared_from_this();
    const auto settings = Bus().Request<std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetLevelDataSettings);
    if (!settings) {
        CustomLogger::LogError(this, "Failed to get LevelDataSettings");
        ReturnToLobby();
        return;
    }
    // The last level number equals the count: with 50 levels, 50 still plays and 51 opens the
    // popup.
    if (_currentLevel > settings->LevelDataCount) {
        // Its closing quits, which returns to the lobby.
        Bus().Trigger(CoreEvents::UI::Trigger_PushPopup,
                      std::string(VIDazedize::Core::GameGlobalsBase::PopupNames::AllLevelsCompletedPopup));
        return;
    }
    // The theme is updated only when this level brings a different one; EnterState has already
    // applied the one for the first level.
    if (Bus().Request<bool>(ZiBPlatformEvents::Theme::Request_WillThemeChangeOnNextLevel, _currentLevel)) {
        Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_UpdateTheme, _currentLevel);
    }
    LoadAndPlay(keepAlive, false, _visit->Token()).Forget();
}

void FullTestGameState::OnGameQuit(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    ReturnToLobby();
}

Platform::Value FullTestGameState::RequestFullTestCurrentGameLevel(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    return _currentLevel;
}

void FullTestGameState::ReturnToLobby() {
    if (_returning) {
        return;
    }
    // Set before anything is triggered, because the calls below can lead back here through a quit
    // or a failed load.
    _returning = true;
    // Exiting drops this state from the machine; it stays alive to the end of this call.
    const auto keepAlive = shared_from_this();
    Bus().Trigger(ZiBPlatformEvents::Game::Trigger_EndFullTest);
    PushStateChange.Invoke(std::make_shared<LobbyState>(LobbyState::SubScreen::None));
    // Destroyed after the state change has been pushed. The engine may already have been destroyed
    // elsewhere, so that is checked first, and the reference is released either way.
    if (_gameplayEngine) {
        if (!_gameplayEngine->IsDestroyed()) {
            Platform::Destroy(_gameplayEngine->gameObjectPtr());
        }
        _gameplayEngine.reset();
    }
    // The walk set themes for its own level numbers, so the theme of the player's actual level is
    // restored last.
    Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_UpdateTheme,
                  Bus().Request<int>(CoreEvents::Game::Request_CurrentGameLevel));
}

} // namespace ZiBPlatform::States
