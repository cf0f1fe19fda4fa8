#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models::League {

// A league's tier: 10 to 80 are the weekly ladder, 200 and up the live-op challenge leagues. Stored as its
// number.
enum class LeagueLevel : int {
    None = 0,
    Starter = 10,
    Rookie = 20,
    Bronze = 30,
    Silver = 40,
    Gold = 50,
    Platinum = 60,
    Scarlet = 70,
    Legend = 80,
    LiveOpsHardChallenge = 200,
    LiveOpsEnvironmentsChallenge = 201,
    LiveOpsTravelChallenge = 202,
    LiveOpsMode4Challenge = 203,
    LiveOpsMode5Challenge = 204,
    LiveOpsMode6Challenge = 205,
};
JSON_ENUM(LeagueLevel, None, Starter, Rookie, Bronze, Silver, Gold, Platinum, Scarlet, Legend,
          LiveOpsHardChallenge, LiveOpsEnvironmentsChallenge, LiveOpsTravelChallenge, LiveOpsMode4Challenge,
          LiveOpsMode5Challenge, LiveOpsMode6Challenge)

} // namespace TGDataAccess::Models::League
