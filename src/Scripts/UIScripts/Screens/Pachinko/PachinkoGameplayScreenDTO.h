#pragma once

#include "Core/Managers/UI/Elements/ScreenBaseDTO.h"
#include "TGDataAccess/Models/PachinkoGameMode.h"

#include <memory>
#include <string>

namespace ZiBPlatform::UI::Screens {

// What the pachinko state hands the machine's screen ("PachinkoGameplayScreen" or
// "PachinkoGoldGameplayScreen").
class PachinkoGameplayScreenDTO : public VIDazedize::UI::Managers::Screens::ScreenBaseDTO {
public:
    // Where the machine was opened from, so the screen knows where closing it leads.
    enum class PachinkoStartOrigin { Lobby = 0, Gameplay = 1 };

    std::string JourneyId;
    std::string ScreenName;
    PachinkoStartOrigin StartOrigin = PachinkoStartOrigin::Lobby;
    std::shared_ptr<TGDataAccess::Models::PachinkoGameMode> PachinkoGameMode;
};

} // namespace ZiBPlatform::UI::Screens
