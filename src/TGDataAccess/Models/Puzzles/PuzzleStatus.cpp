/*
 * Supplies the JSON code for the picture-progress record its header declares.
 */
#include "TGDataAccess/Models/Puzzles/PuzzleStatus.h"

namespace TGDataAccess::Models::Puzzles {

JSON_DEFINE(PuzzleStatus)

} // namespace TGDataAccess::Models::Puzzles
