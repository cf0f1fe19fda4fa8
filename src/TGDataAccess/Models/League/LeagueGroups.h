#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models::League {

// The family a league's look belongs to; 0 is unset. Stored as its number.
enum class LeagueGroups : int {
    Tutorial = 1,
    Weekly = 2,
};
JSON_ENUM(LeagueGroups, Tutorial, Weekly)

} // namespace TGDataAccess::Models::League
