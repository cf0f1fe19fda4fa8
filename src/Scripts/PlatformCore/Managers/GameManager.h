#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Scripts/PlatformCore/Managers/States/IGameState.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace ZiBPlatform::Managers {

// Runs the application state machine (exactly one state current; a state asks for its successor and the
// manager switches, counts entries per state class and reports each switch) and owns level progression:
// the current game level, the advance on a completed travel level, replay mode past the backend's last
// level, and the full-test flag.
class GameManager : public VIDazedize::Managers::BaseManager {
public:
    // What "PlatformEvents.Game.Trigger_HandleNextGame" carries: called with the level to play next and
    // whether it starts a new theme.
    using HandleNextGameCallback = std::function<void(int level, bool themeChange)>;

    static constexpr const char* ReplayModeStartedPopup = "ReplayModeStartedPopup";
    static constexpr const char* AllLevelsCompletedPopup = "AllLevelsCompletedPopup";
    static constexpr const char* ModalPopup = "ModalPopup";

    // Its bus keys answer from here on, before the manager has started.
    GameManager();

    int ErrorCode() const override;
    // Exits the current state, so nothing it attached answers after a restart.
    bool Dispose() override;

    // The switch every current state's PushStateChange runs. May nest: a state may ask for another from
    // inside its EnterState.
    void ChangeState(States::GameStatePtr newState);

    const States::GameStatePtr& CurrentGameState() const noexcept { return _currentGameState; }
    // Entries of the class so far; 0 for a class never entered.
    int StateCount(const States::GameStateType& type) const;
    bool IsReplayModeActive() const noexcept { return _isReplayModeActive; }

protected:
    void Initialize() override;
    void RegisterEvents() override;

private:
    void OnCompleteCurrentLevel(const Platform::ArgsPtr& args);
    void OnHandleNextGame(const Platform::ArgsPtr& args);
    void OnReplayModeStartedPopupClose(const Platform::ArgsPtr& args);
    void OnCRMsFinishedProcessing(const Platform::ArgsPtr& args);
    Platform::Value RequestIsFullTestModeActive(const Platform::ArgsPtr& args);
    Platform::Value RequestIsReplayModeActive(const Platform::ArgsPtr& args);
    Platform::Value RequestCurrentGameLevel(const Platform::ArgsPtr& args);
    Platform::Value RequestReplayModeStateChanged(const Platform::ArgsPtr& args);
    Platform::Value RequestCheckCurrentGameState(const Platform::ArgsPtr& args);

    void CompleteCurrentLevel(int level);
    void HandleNextGame(const HandleNextGameCallback& callback);
    bool CheckIfReplayModeActiveChanged();
    int CurrentGameLevel() const;
    void ReportState(std::string_view analyticsEvent, std::string_view breadcrumb,
                     const States::IGameState& state) const;

    States::GameStatePtr _currentGameState;
    std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase> _levelDataSettings;
    std::unordered_map<const States::GameStateType*, int> _stateCounts;
    bool _isFullTestModeActive = false;
    bool _isReplayModeActive = false;
    bool _themeChangeOnNextLevel = false;
    HandleNextGameCallback _handleNextGameCallback;
    bool _replayModeStateChanged = false;
};

} // namespace ZiBPlatform::Managers
