/*
 * Supplies the JSON code for the prize record its header declares.
 */
#include "TGDataAccess/Models/Puzzles/PuzzlePrize.h"

namespace TGDataAccess::Models::Puzzles {

JSON_DEFINE(PuzzlePrize)

} // namespace TGDataAccess::Models::Puzzles
