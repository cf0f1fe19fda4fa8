#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"
#include "TGDataAccess/Models/FeaturePrizeType.h"

#include <string>

namespace TGDataAccess::Models::League {

// A prize the backend recorded as given to a user of a league.
struct LeagueUserPrizesGiven {
    std::string UserId;
    ::Platform::DateTime Date;
    FeaturePrizeType Type{};
    std::string PrizeId;
    ::Platform::DateTime ClaimDate;

    JSON_RECORD(LeagueUserPrizesGiven, UserId, Date, Type, PrizeId, ClaimDate)
};

} // namespace TGDataAccess::Models::League
