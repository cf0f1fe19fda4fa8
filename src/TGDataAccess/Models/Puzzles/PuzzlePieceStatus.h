#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <string>

namespace TGDataAccess::Models::Puzzles {

// A piece the user has bought, with the purchase that unlocked it.
struct PuzzlePieceStatus {
    int Id = 0;
    std::string TransactionId;

    JSON_RECORD(PuzzlePieceStatus, Id, TransactionId)
};

} // namespace TGDataAccess::Models::Puzzles
