/*
 * Supplies the JSON definitions for a player's set standing and its two nested records.
 */
#include "TGDataAccess/Models/DailyMissions/UserMissionSetStatus.h"

namespace TGDataAccess::Models::DailyMissions {

JSON_DEFINE(DailyMissionStatus)
JSON_DEFINE(UserMissionSetStatusPrizeClaimedDate)
JSON_DEFINE(UserMissionSetStatus)

} // namespace TGDataAccess::Models::DailyMissions
