#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "TGDataAccess/Models/League/LeagueUserPrizesGiven.h"

#include <string>
#include <vector>

namespace TGDataAccess::Models::League {

// The backend's outcome of a league; the client carries it unchanged.
struct LeagueInstanceHistory {
    std::vector<LeagueUserPrizesGiven> PrizesGiven;
    std::vector<std::string> PromotedUserIds;
    std::vector<std::string> RelegatedUserIds;

    JSON_RECORD(LeagueInstanceHistory, PrizesGiven, PromotedUserIds, RelegatedUserIds)
};

} // namespace TGDataAccess::Models::League
