/*
 * Supplies the JSON definition for the mission set record.
 */
#include "TGDataAccess/Models/DailyMissions/DailyMissionSet.h"

namespace TGDataAccess::Models::DailyMissions {

JSON_DEFINE(DailyMissionSet)

} // namespace TGDataAccess::Models::DailyMissions
