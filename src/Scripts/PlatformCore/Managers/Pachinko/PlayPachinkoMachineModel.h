#pragma once

#include "Platform/Runtime/Object.h"

#include <string>

namespace ZiBPlatform::Managers {

// Which pachinko machine to open, and from where: what "PlatformEvents.Pachinko.Trigger_PlayPachinkoMachine"
// carries to the state that shows the machine.
class PlayPachinkoMachineModel : public Platform::Object {
public:
    // The machine is opened from the lobby (else from a journey's level).
    bool IsOnLobbyState = false;
    std::string JourneyId;
    // The machine's id.
    std::string PachinkoGameModeId;
};

} // namespace ZiBPlatform::Managers
