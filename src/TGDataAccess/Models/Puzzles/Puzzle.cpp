/*
 * Supplies the JSON code for the puzzle, its BaseModelWithId part included.
 */
#include "TGDataAccess/Models/Puzzles/Puzzle.h"

namespace TGDataAccess::Models::Puzzles {

JSON_DEFINE(Puzzle)

} // namespace TGDataAccess::Models::Puzzles
