#pragma once

#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/PlatformCore/Managers/League/LeagueAdditionalLeaderboardInfo.h"
#include "TGDataAccess/Models/League/LeagueDefinition.h"
#include "TGDataAccess/Models/League/LeagueInstance.h"
#include "TGDataAccess/Models/League/LeagueInstanceUser.h"

#include <memory>
#include <optional>

namespace ZiBPlatform::Managers {

// The data of every league popup.
class LeaguePopupDTO : public VIDazedize::UI::Managers::Popups::PopupBaseDTO {
public:
    std::shared_ptr<TGDataAccess::Models::League::LeagueInstance> LeagueInstance;
    std::shared_ptr<TGDataAccess::Models::League::LeagueDefinition> LeagueDefinition;
    bool ShowInfoBtn = true;
    // The joining popup's data only: the join in flight, true once it made the league. The popup lets the
    // player go on only when it has ended, either way.
    std::optional<Platform::Task<bool>> Joining;
};

// The league-ended popup's data: the player's final row, what its position pays and the league it moves to
// (none when staying).
class LeagueEndedDTO : public LeaguePopupDTO {
public:
    std::shared_ptr<TGDataAccess::Models::League::LeagueInstanceUser> PlayerInfo;
    std::shared_ptr<LeagueAdditionalLeaderboardInfo> LeaderboardInfo;
    std::shared_ptr<TGDataAccess::Models::League::LeagueDefinition> NextLeagueDTO;
};

} // namespace ZiBPlatform::Managers
