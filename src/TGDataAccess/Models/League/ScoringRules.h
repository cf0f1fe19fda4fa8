#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Decimal.h"

namespace TGDataAccess::Models::League {

// Points the player earns per completed level, and the multipliers of the special level kinds.
struct ScoringRules {
    int DefaultPointsPerLevel = 20;
    ::Platform::Decimal ThemeLevelMultiplier = 2;
    ::Platform::Decimal TravelLevelMultiplier = 3;
    ::Platform::Decimal HardLevelMultiplier = 4;
    ::Platform::Decimal BossLevelMultiplier = 5;

    JSON_RECORD(ScoringRules, DefaultPointsPerLevel, ThemeLevelMultiplier, TravelLevelMultiplier,
                HardLevelMultiplier, BossLevelMultiplier)
};

} // namespace TGDataAccess::Models::League
