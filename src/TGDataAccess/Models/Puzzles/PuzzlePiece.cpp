/*
 * Supplies the JSON code for the piece record its header declares.
 */
#include "TGDataAccess/Models/Puzzles/PuzzlePiece.h"

namespace TGDataAccess::Models::Puzzles {

JSON_DEFINE(PuzzlePiece)

} // namespace TGDataAccess::Models::Puzzles
