#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models::League {

// The simulation group of a leaderboard row: User is the real player, the rest are groups of simulated
// opponents. Stored as its number.
enum class PerformanceGroup : int {
    User = -1,
    None = 0,
    UserGroup = 1,
    UserChallenger = 2,
    BottomCompetitor = 3,
    BottomCompetitorChallengers = 4,
    TopCompetitorChallengers = 5,
    TopCompetitor = 6,
};
JSON_ENUM(PerformanceGroup, User, None, UserGroup, UserChallenger, BottomCompetitor,
          BottomCompetitorChallengers, TopCompetitorChallengers, TopCompetitor)

} // namespace TGDataAccess::Models::League
