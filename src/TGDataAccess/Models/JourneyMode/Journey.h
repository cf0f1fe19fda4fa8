#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "TGDataAccess/Models/BaseModelWithId.h"
#include "TGDataAccess/Models/FeaturePrize.h"

#include <string>
#include <vector>

namespace TGDataAccess::Models::JourneyMode {

// One level of a journey: the live-op level to play and the prize paid once it is completed.
struct JourneyLevel {
    std::string LevelId;
    int Level = 0; // 1-based position in the journey
    std::vector<FeaturePrize> Prizes;

    JSON_FIELDS(JourneyLevel, LevelId, Level, Prizes)
};

// A journey live-op as the level states read it: its levels in playing order and the level count the
// backend states (shown as the progress target; progress itself counts Levels). Id is the journey's id.
struct Journey : BaseModelWithId {
    int LevelsCount = 0;
    std::vector<JourneyLevel> Levels;

    JSON_FIELDS_DERIVED(Journey, BaseModelWithId, LevelsCount, Levels)
};

} // namespace TGDataAccess::Models::JourneyMode
