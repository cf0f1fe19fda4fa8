/*
 * Joins two independent start-up signals, which may arrive in either order, and leaves the loading
 * state once both are in. Each signal sets its own flag and then calls IsBootstrapComplete, which
 * starts the start-up flow only when both flags are set. If loading finishes first, a cancellable
 * timer stands in for a splash signal that does not come. The flow's callback then announces the
 * end of the bootstrap and pushes the next state.
 */
#include "Scripts/PlatformCore/Managers/States/LoadingGameState.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/PlatformCore/Managers/States/GameStateTypes.h"
#include "Scripts/PlatformCore/Managers/States/Lobby/GameStartupFlow.h"
#include "Scripts/PlatformCore/Managers/States/LobbyState.h"
#include "Scripts/PlatformCore/Managers/States/TravelGameState.h"

#include <fmt/format.h>

namespace ZiBPlatform::States {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;

namespace {
using VIDazedize::Managers::Bus;
} // namespace

const GameStateType& LoadingGameState::StateType() const {
    return GameStateTypes::LoadingGameState;
}

void LoadingGameState::EnterState(int /*shownCount*/) {
    _lobbyStartupFlow = Platform::SceneObject::Create("StartupFlow")->AddComponent<Lobby::GameStartupFlow>();
    // The source and token must exist before the listeners are added, because OnLoadingComplete
    // may start the timer with this token.
    _stateCancellationSource.emplace();
    _stateCancellationToken = _stateCancellationSource->Token();
    Bus().AddEventListener(CoreEvents::Bootstrap::Trigger_LoadingBarCompleted,
                           EventListener::Bind(this, &LoadingGameState::OnLoadingComplete));
    Bus().AddEventListener(CoreEvents::Bootstrap::Trigger_SplashScreenFinishedShowing,
                           EventListener::Bind(this, &LoadingGameState::OnSplashScreenCompleted));
}

void LoadingGameState::ExitState() {
    // The source is empty if the state was never entered. Cancelling ends a timer that is still
    // waiting, so it cannot act after the exit.
    if (_stateCancellationSource) {
        _stateCancellationSource->Cancel();
    }
    // The listeners are not stored; the same object and method are bound again to identify the
    // ones added in EnterState, so both places must name the same pairs.
    Bus().RemoveEventListener(CoreEvents::Bootstrap::Trigger_LoadingBarCompleted,
                              EventListener::Bind(this, &LoadingGameState::OnLoadingComplete));
    Bus().RemoveEventListener(CoreEvents::Bootstrap::Trigger_SplashScreenFinishedShowing,
                              EventListener::Bind(this, &LoadingGameState::OnSplashScreenCompleted));
}

// Each handler keeps the state alive to its end: moving on replaces (and drops) it from inside.
void LoadingGameState::OnLoadingComplete(const Platform::ArgsPtr& /*args*/) {
    const auto keepAlive = shared_from_this();
    LoadingCompleted();
}

void LoadingGameState::OnSplashScreenCompleted(const Platform::ArgsPtr& /*args*/) {
    const auto keepAlive = shared_from_this();
    SplashScreenCompleted();
}

void LoadingGameState::SplashScreenCompleted() {
    // The signal and the timer both lead here, and whichever comes second stops at this check.
    // Without it the start-up flow could run twice.
    if (_splashScreenFinishedShowing) {
        return;
    }
    Bus().Trigger(CoreEvents::Crash::Trigger_SendLogMessage, std::string("SplashScreenCompleted"));
    // The flag must be set before the call below, which reads it.
    _splashScreenFinishedShowing = true;
    IsBootstrapComplete();
}

void LoadingGameState::LoadingCompleted() {
    if (_loadingComplete) {
        return;
    }
    _loadingComplete = true;
    // False here means that only the splash is still awaited, so the timer is needed only in this
    // case.
    if (!IsBootstrapComplete()) {
        SplashScreenTimeout(weak_from_this(), _stateCancellationToken).Forget();
    }
}

// Despite its name this also acts: when both flags are set it starts the start-up flow before
// returning true. Each caller first turns its own flag from false to true, so only the later of
// the two signals gets past the check.
bool LoadingGameState::IsBootstrapComplete() {
    if (!_splashScreenFinishedShowing || !_loadingComplete) {
        return false;
    }
    // The flow is owned by this state and stores the callback, so capturing a shared pointer would
    // make the two keep each other alive.
    std::weak_ptr<LoadingGameState> weakSelf = weak_from_this();
    _lobbyStartupFlow->RunStartupFlow([weakSelf] {
        if (auto self = weakSelf.lock()) {
            self->MoveToNextState();
        }
    });
    return true;
}

Platform::Task<> LoadingGameState::SplashScreenTimeout(std::weak_ptr<LoadingGameState> weakSelf,
                                                       Platform::CancellationToken token) {
    try {
        // The delay is given in seconds: 5000 / 1000.0 is 5.0.
        co_await Platform::Delay(SplashscreenTimeoutMilliseconds / 1000.0, Platform::TimeBase::Realtime,
                                 token);
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    } catch (const std::exception& e) {
        VIDazedize::Utils::CustomLogger::LogError(
            typeid(LoadingGameState),
            fmt::format("SplashScreenTimeout exception: {0}", Platform::DescribeException(e)));
        co_return;
    }
    // The state may have gone or been exited by the time the delay ends, so both are checked
    // before it is touched.
    if (auto self = weakSelf.lock(); self && !token.IsCancellationRequested()) {
        self->SplashScreenCompleted();
    }
}

void LoadingGameState::MoveToNextState() {
    // Sent before the next state is created, on both the first-session and the lobby path.
    Bus().Trigger(CoreEvents::Bootstrap::Trigger_BootstrapComplete);
    if (Bus().Request<bool>(CoreEvents::Authentication::Request_GetIsFirstSession)) {
        Bus().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                      std::string(LoadTheFTUELevelAnalyticEvent),
                      VIDazedize::Managers::Analytics::PropertyLogList{});
        PushStateChange.Invoke(std::make_shared<TravelGameState>(false));
        return;
    }
    PushStateChange.Invoke(std::make_shared<LobbyState>(LobbyState::SubScreen::None));
}

} // namespace ZiBPlatform::States
