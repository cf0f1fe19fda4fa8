/*
 * Invokes JSON_DEFINE for LeagueInstanceUser, whose fields the header lists in JSON_RECORD.
 */
#include "TGDataAccess/Models/League/LeagueInstanceUser.h"

namespace TGDataAccess::Models::League {

JSON_DEFINE(LeagueInstanceUser)

} // namespace TGDataAccess::Models::League
