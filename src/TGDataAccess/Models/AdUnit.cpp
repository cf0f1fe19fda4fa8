/*
 * Holds the JSON_DEFINE lines for the ad and reward records of the header.
 */
#include "TGDataAccess/Models/AdUnit.h"

namespace TGDataAccess::Models {

// One line for each record declared in the header; a record added there needs its own here.
JSON_DEFINE(CurrencyReward)
JSON_DEFINE(StepReward)
JSON_DEFINE(AdUnitRewards)
JSON_DEFINE(AdUnit)
JSON_DEFINE(AdUnitGameStart)
JSON_DEFINE(AdUnitRouletteDouble)
JSON_DEFINE(AdUnitUserEntry)
JSON_DEFINE(LimitReward)
JSON_DEFINE(ClaimedReward)

} // namespace TGDataAccess::Models
