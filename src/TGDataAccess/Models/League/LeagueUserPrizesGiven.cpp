/*
 * Supplies the JSON code for the prize record that its header declares.
 */
#include "TGDataAccess/Models/League/LeagueUserPrizesGiven.h"

namespace TGDataAccess::Models::League {

JSON_DEFINE(LeagueUserPrizesGiven)

} // namespace TGDataAccess::Models::League
