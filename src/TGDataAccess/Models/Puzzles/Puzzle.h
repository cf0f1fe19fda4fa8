#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "TGDataAccess/Models/BaseModelWithId.h"
#include "TGDataAccess/Models/Puzzles/PuzzlePiece.h"
#include "TGDataAccess/Models/Puzzles/PuzzlePrize.h"
#include "TGDataAccess/Models/Puzzles/PuzzleType.h"

#include <string>
#include <vector>

namespace TGDataAccess::Models::Puzzles {

// A picture of the collection, cut into pieces that are bought one by one, with the prizes for completing
// it. Plain data shared with the backend; nothing in the game reads or sends it yet.
struct Puzzle : BaseModelWithId {
    std::string Title;
    std::string ImageSrc;
    int Index = 0; // position in the collection
    PuzzleType Type = PuzzleType::None;
    int PiecesCount = 0;
    std::vector<PuzzlePiece> Pieces;
    std::vector<PuzzlePrize> Prizes;

    JSON_RECORD_DERIVED(Puzzle, BaseModelWithId, Title, ImageSrc, Index, Type, PiecesCount, Pieces, Prizes)
};

} // namespace TGDataAccess::Models::Puzzles
