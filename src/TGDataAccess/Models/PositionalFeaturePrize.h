#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "TGDataAccess/Models/FeaturePrize.h"

#include <vector>

namespace TGDataAccess::Models {

// The prizes of one leaderboard bracket: they pay from MinPosition down to the next bracket's MinPosition.
struct PositionalFeaturePrize {
    int MinPosition = 0;
    std::vector<FeaturePrize> Prizes;

    JSON_RECORD(PositionalFeaturePrize, MinPosition, Prizes)
};

} // namespace TGDataAccess::Models
