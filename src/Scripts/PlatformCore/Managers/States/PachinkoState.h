#pragma once

#include "Core/Managers/EventManager/EventObject.h"
#include "Platform/Runtime/Args.h"
#include "Scripts/PlatformCore/Managers/Pachinko/PlayPachinkoMachineModel.h"
#include "Scripts/PlatformCore/Managers/States/IGameState.h"

#include <memory>
#include <string>

namespace ZiBPlatform::States {

// Shows a journey's pachinko machine. From the machine the player goes back to the lobby or plays a
// journey level; launching another machine meanwhile replaces the screen and stays in this state.
class PachinkoState : public VIDazedize::Managers::EventObject,
                      public IGameState,
                      public std::enable_shared_from_this<PachinkoState> {
public:
    static constexpr const char* PachinkoGameplayScreenName = "PachinkoGameplayScreen";
    static constexpr const char* PachinkoGoldGameplayScreenName = "PachinkoGoldGameplayScreen";

    explicit PachinkoState(
        std::shared_ptr<const Managers::PlayPachinkoMachineModel> playPachinkoMachineModel);

    void EnterState(int shownCount) override;
    void ExitState() override;
    const GameStateType& StateType() const override;
    void RegisterEvents() override;

    const Managers::PlayPachinkoMachineModel& Model() const noexcept { return *_playPachinkoMachineModel; }
    bool ProcessingLevel() const noexcept { return _processingLevel; }

private:
    void OnReturnToLobby(const Platform::ArgsPtr& args);
    void OnPlayJourneyLiveOpLevel(const Platform::ArgsPtr& args);
    void OnPlayPachinkoMachine(const Platform::ArgsPtr& args);

    void OpenPachinkoMachine();
    void TryAndPlayJourneyLiveOpLevel(const std::string& levelId, const std::string& journeyId);
    void ReturnToLobby();

    std::shared_ptr<const Managers::PlayPachinkoMachineModel> _playPachinkoMachineModel;
    bool _processingLevel = false;
};

} // namespace ZiBPlatform::States
