/*
 * Supplies the JSON code for the bought-piece record its header declares.
 */
#include "TGDataAccess/Models/Puzzles/PuzzlePieceStatus.h"

namespace TGDataAccess::Models::Puzzles {

JSON_DEFINE(PuzzlePieceStatus)

} // namespace TGDataAccess::Models::Puzzles
