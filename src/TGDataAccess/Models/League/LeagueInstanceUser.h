#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"
#include "TGDataAccess/Models/League/GamePlayerType.h"
#include "TGDataAccess/Models/League/LeagueLevel.h"
#include "TGDataAccess/Models/League/PerformanceGroup.h"

#include <string>

namespace TGDataAccess::Models::League {

// One leaderboard row: the real player or a simulated opponent. The short member names are the stored keys.
struct LeagueInstanceUser {
    std::string Id; // user id
    std::string Un; // display name
    int S = 0;      // score: league points, or levels completed in a live-op league
    int SS = 0;     // secondary score: total completion seconds in a live-op league, lower is better
    int A = 0;      // avatar
    int Af = 0;     // avatar frame
    ::Platform::DateTime Jdt;   // joined, UTC
    ::Platform::DateTime LSUdt; // last score update, UTC
    int LSUs = 0;               // simulation step of the last score update
    int CSU = 0;                // carried unchanged
    int Gp = 0;                 // games played; only the player's row counts them
    GamePlayerType Gpt = GamePlayerType::Fake;
    PerformanceGroup Pg = PerformanceGroup::None;
    LeagueLevel Ll = LeagueLevel::None;

    JSON_RECORD(LeagueInstanceUser, Id, Un, S, SS, A, Af, Jdt, LSUdt, LSUs, CSU, Gp, Gpt, Pg, Ll)
};

} // namespace TGDataAccess::Models::League
