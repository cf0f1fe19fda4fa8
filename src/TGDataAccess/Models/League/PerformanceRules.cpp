/*
 * Supplies the JSON code for the tuning record of the simulated opponents.
 */
#include "TGDataAccess/Models/League/PerformanceRules.h"

namespace TGDataAccess::Models::League {

JSON_DEFINE(PerformanceRules)

} // namespace TGDataAccess::Models::League
