/*
 * Supplies the JSON code for the collection state its header declares.
 */
#include "TGDataAccess/Models/Puzzles/UserPuzzles.h"

namespace TGDataAccess::Models::Puzzles {

JSON_DEFINE(UserPuzzles)

} // namespace TGDataAccess::Models::Puzzles
