#pragma once

#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Object.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/PlatformCore/Managers/States/IGameState.h"

#include <memory>
#include <optional>

namespace ZiBPlatform::States {

namespace Lobby {
class GameStartupFlow;
}

// The first application state: waits for both the loading bar and the splash (the splash at most 5000 ms
// of real time after loading has completed, which also covers a splash signal sent before this state
// listened), runs the start-up flow, then moves to the first-time level on a first session and to the
// lobby otherwise.
class LoadingGameState : public IGameState,
                         public Platform::Object,
                         public std::enable_shared_from_this<LoadingGameState> {
public:
    static constexpr int SplashscreenTimeoutMilliseconds = 5000;
    static constexpr const char* LoadTheFTUELevelAnalyticEvent = "AnalyticsEvent.FTUE.LoadTheFTUELevel";

    void EnterState(int shownCount) override;
    void ExitState() override;
    const GameStateType& StateType() const override;

    bool SplashScreenFinishedShowing() const noexcept { return _splashScreenFinishedShowing; }
    bool LoadingComplete() const noexcept { return _loadingComplete; }

private:
    void OnLoadingComplete(const Platform::ArgsPtr& args);
    void OnSplashScreenCompleted(const Platform::ArgsPtr& args);
    void SplashScreenCompleted();
    void LoadingCompleted();
    bool IsBootstrapComplete();
    static Platform::Task<> SplashScreenTimeout(std::weak_ptr<LoadingGameState> weakSelf,
                                                Platform::CancellationToken token);
    void MoveToNextState();

    bool _splashScreenFinishedShowing = false;
    bool _loadingComplete = false;
    std::optional<Platform::CancellationTokenSource> _stateCancellationSource;
    Platform::CancellationToken _stateCancellationToken;
    std::shared_ptr<Lobby::GameStartupFlow> _lobbyStartupFlow;
};

} // namespace ZiBPlatform::States
