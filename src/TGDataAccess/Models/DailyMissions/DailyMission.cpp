/*
 * Supplies the JSON definition for the mission record.
 */
#include "TGDataAccess/Models/DailyMissions/DailyMission.h"

namespace TGDataAccess::Models::DailyMissions {

JSON_DEFINE(DailyMission)

} // namespace TGDataAccess::Models::DailyMissions
