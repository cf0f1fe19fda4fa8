#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <optional>
#include <string>

namespace TGDataAccess::Models::DailyMissions {

// The properties a mission's filters may name; the backend spells them with one s in "Mision".
enum class DailyMisionFilterProperty : int {
    currencyType = 0,
    gameSettingsId = 1,
};
JSON_ENUM(DailyMisionFilterProperty, currencyType, gameSettingsId)

enum class DailyMisionTargetProperty : int {
    points = 0,
    fullBingo = 1,
    daubsCount = 2,
    leaderboardPosition = 3,
    powerupGoldenBallCount = 4,
    powerupFreeDaubCount = 5,
    powerupX2Count = 6,
    chestStandardCount = 7,
    chestMajorCount = 8,
    chestGrandCount = 9,
    chestLuxuryCount = 10,
};
JSON_ENUM(DailyMisionTargetProperty, points, fullBingo, daubsCount, leaderboardPosition,
          powerupGoldenBallCount, powerupFreeDaubCount, powerupX2Count, chestStandardCount, chestMajorCount,
          chestGrandCount, chestLuxuryCount)

// One eligibility or target condition of a backend mission definition.
struct DailyMissionFilter {
    std::optional<std::string> Property;
    std::optional<std::string> Condition;
    std::optional<std::string> Value;
    std::optional<std::string> ValueType = std::string("int");

    JSON_RECORD(DailyMissionFilter, Property, Condition, Value, ValueType)
};

} // namespace TGDataAccess::Models::DailyMissions
