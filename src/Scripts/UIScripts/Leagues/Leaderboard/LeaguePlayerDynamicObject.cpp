/*
 * Binds a user to a list cell, storing the index before Setup runs and filling the slot last, if
 * one is set.
 */
#include "Scripts/UIScripts/Leagues/Leaderboard/LeaguePlayerDynamicObject.h"

#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardSlot.h"

namespace ZiBPlatform::UI::Leagues {

void LeaguePlayerDynamicObject::UpdateScrollObject(const UserPtr& item, int index) {
    dataIndex = index;
    Setup(item);
    if (_leagueLeaderboardSlot) {
        _leagueLeaderboardSlot->UpdateScrollObject(item, index, 0.0f);
    }
}

} // namespace ZiBPlatform::UI::Leagues
