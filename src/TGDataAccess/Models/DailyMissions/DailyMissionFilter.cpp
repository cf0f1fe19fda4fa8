/*
 * Supplies the JSON definition for the mission filter record.
 */
#include "TGDataAccess/Models/DailyMissions/DailyMissionFilter.h"

namespace TGDataAccess::Models::DailyMissions {

JSON_DEFINE(DailyMissionFilter)

} // namespace TGDataAccess::Models::DailyMissions
