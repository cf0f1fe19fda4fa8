#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "TGDataAccess/Models/FeaturePrize.h"

#include <optional>
#include <vector>

namespace TGDataAccess::Models {

// The prizes of one leaderboard bracket: they pay from MinPosition down to the next bracket's MinPosition.
// A new bracket has no prize list (null), not an empty one.
struct PositionalFeaturePrize {
    int MinPosition = 0;
    std::optional<std::vector<FeaturePrize>> Prizes;

    JSON_RECORD(PositionalFeaturePrize, MinPosition, Prizes)
};

} // namespace TGDataAccess::Models
