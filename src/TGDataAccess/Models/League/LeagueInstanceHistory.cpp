/*
 * Invokes JSON_DEFINE for LeagueInstanceHistory, whose fields the header lists in JSON_RECORD.
 */
#include "TGDataAccess/Models/League/LeagueInstanceHistory.h"

namespace TGDataAccess::Models::League {

JSON_DEFINE(LeagueInstanceHistory)

} // namespace TGDataAccess::Models::League
