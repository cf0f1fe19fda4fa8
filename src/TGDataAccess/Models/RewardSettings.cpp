/*
 * Supplies the JSON code for both reward records its header declares.
 */
#include "TGDataAccess/Models/RewardSettings.h"

namespace TGDataAccess::Models {

JSON_DEFINE(DailyLoginRewardSettings)
JSON_DEFINE(RewardSettings)

} // namespace TGDataAccess::Models
