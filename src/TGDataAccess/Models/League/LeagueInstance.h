#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"
#include "TGDataAccess/Models/BaseModelWithId.h"
#include "TGDataAccess/Models/League/LeagueDefinition.h"
#include "TGDataAccess/Models/League/LeagueInstaceStatus.h"
#include "TGDataAccess/Models/League/LeagueInstanceHistory.h"
#include "TGDataAccess/Models/League/LeagueInstanceUser.h"
#include "TGDataAccess/Models/League/PerformanceGroup.h"
#include "TGDataAccess/Models/League/ScoringStatus.h"

#include <memory>
#include <utility>
#include <vector>

namespace TGDataAccess::Models::League {

// One running league: its dates, its leaderboard (index 0 is first place), the definition it was built from
// and its simulation clock. Rows are shared: the lookups and the random pick hand out the rows themselves, so
// a score written through them changes the leaderboard.
struct LeagueInstance : BaseModelWithId {
    LeagueInstaceStatus Status = LeagueInstaceStatus::Starting; // carried unchanged
    ::Platform::DateTime StartDate; // start of the league and of its step clock, UTC
    ::Platform::DateTime EndDate;   // no play scoring at or after it, UTC
    std::vector<std::shared_ptr<LeagueInstanceUser>> Users;
    std::shared_ptr<League::LeagueDefinition> LeagueDefinition;
    std::shared_ptr<LeagueInstanceHistory> History; // carried unchanged
    std::shared_ptr<League::ScoringStatus> ScoringStatus;

    // Ids compare as exact text. Rows that are missing (a null in the stored list) never match.
    std::shared_ptr<LeagueInstanceUser> GetLeagueInstancePlayer(const std::string& playerId) const;
    // 0-based index of the player's row; -1 when there is none.
    int GetLeagueInstancePlayerPosition(const std::string& playerId) const;
    // (index, row) of the player's row; (-1, nullptr) when there is none.
    std::pair<int, std::shared_ptr<LeagueInstanceUser>>
    GetLeagueInstancePlayerAndPosition(const std::string& playerId) const;

    // Up to count rows of group pg from the first maxLBPosition rows (0: the whole leaderboard), in a random
    // order drawn from the GUID source.
    std::vector<std::shared_ptr<LeagueInstanceUser>>
    PickRandomUsersFromPerformanceGroup(PerformanceGroup pg, int count, int maxLBPosition) const;

    // Sorts Users by S descending, then SS ascending, then Gpt ascending (the player above an opponent with
    // the same scores), keeping the order of rows equal in all three. Missing rows go last.
    void OrderLeaderboard();

    JSON_RECORD_DERIVED(LeagueInstance, BaseModelWithId, Status, StartDate, EndDate, Users, LeagueDefinition,
                        History, ScoringStatus)
};

} // namespace TGDataAccess::Models::League
