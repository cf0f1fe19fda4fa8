#pragma once

#include "Core/UI/TessorScroller/CustomTessorScrollerCellView.h"
#include "TGDataAccess/Models/League/LeagueInstanceUser.h"

#include <memory>
#include <string>

namespace ZiBPlatform::UI::Leagues {

class LeagueLeaderboardSlot;

// A league row as a cell of the virtualised list: the cell's own update, then the row filled from the cell's
// user at its index (without counting up: a list fills at once). Owned by its scene object; main thread only.
class LeaguePlayerDynamicObject
    : public VIDazedize::UI::CustomTessorScrollerCellView<TGDataAccess::Models::League::LeagueInstanceUser> {
public:
    using UserPtr = std::shared_ptr<TGDataAccess::Models::League::LeagueInstanceUser>;

    void UpdateScrollObject(const UserPtr& item, int index);

    // --- set on the template
    std::shared_ptr<LeagueLeaderboardSlot> _leagueLeaderboardSlot;

    std::string TypeName() const override { return "ZiBPlatform.UI.Leagues.LeaguePlayerDynamicObject"; }
};

} // namespace ZiBPlatform::UI::Leagues
