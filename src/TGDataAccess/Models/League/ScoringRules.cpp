/*
 * Supplies the JSON code for the points and multipliers record.
 */
#include "TGDataAccess/Models/League/ScoringRules.h"

namespace TGDataAccess::Models::League {

JSON_DEFINE(ScoringRules)

} // namespace TGDataAccess::Models::League
