#pragma once

#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Object.h"
#include "Scripts/PlatformCore/Managers/States/IGameState.h"

#include <memory>

namespace ZiBPlatform::States {

// Between a travel level and the next one when that one starts a new theme: plays the theme transition
// screen (which changes the theme), then starts the next travel level. Past the backend's last level it
// shows the all-levels-completed notice instead and waits for its quit, which leads to the lobby.
class ThemeTransitionState : public IGameState,
                             public Platform::Object,
                             public std::enable_shared_from_this<ThemeTransitionState> {
public:
    void EnterState(int shownCount) override;
    void ExitState() override;
    const GameStateType& StateType() const override;

private:
    void OnThemeTransitionFinished(const Platform::ArgsPtr& args);
    void OnGameQuit(const Platform::ArgsPtr& args);
    void ReturnToLobby();

    // The notice is up: a repeated end of the transition shows it no second time.
    bool _allLevelsNoticeShown = false;
};

} // namespace ZiBPlatform::States
