#pragma once

#include <string>

namespace ZiBPlatform::Managers {

// Which machine to open, carried by "PlatformEvents.Pachinko.Trigger_PlayPachinkoMachine" (as a
// shared_ptr) from the journey's popup to the state that shows the machine.
struct PlayPachinkoMachineModel {
    bool IsOnLobbyState = false; // opened from the lobby rather than after a journey level
    std::string JourneyId;
    std::string PachinkoGameModeId; // the machine's Id
};

} // namespace ZiBPlatform::Managers
