#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models::League {

// The simulation clock of a league instance and the score thresholds computed at its set-up.
struct ScoringStatus {
    int MinNonRelegationPoints = 0;
    int MinPromotionPoints = 0;
    int MinTopXPoints = 0;
    int LastNonPlayingStepProcessed = 0; // simulation steps already applied
    int MaxNonPlayingSteps = 0;          // simulation steps in the whole league
    int AvgIncrementPointsForTopX = 0;

    JSON_RECORD(ScoringStatus, MinNonRelegationPoints, MinPromotionPoints, MinTopXPoints,
                LastNonPlayingStepProcessed, MaxNonPlayingSteps, AvgIncrementPointsForTopX)
};

} // namespace TGDataAccess::Models::League
