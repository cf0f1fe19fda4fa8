/*
 * Supplies the JSON code for the simulation clock and thresholds record.
 */
#include "TGDataAccess/Models/League/ScoringStatus.h"

namespace TGDataAccess::Models::League {

JSON_DEFINE(ScoringStatus)

} // namespace TGDataAccess::Models::League
