/*
 * Supplies the JSON code for the history record its header declares.
 */
#include "TGDataAccess/Models/Puzzles/UserPuzzlesHistory.h"

namespace TGDataAccess::Models::Puzzles {

JSON_DEFINE(UserPuzzlesHistory)

} // namespace TGDataAccess::Models::Puzzles
