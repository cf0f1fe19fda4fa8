#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"
#include "TGDataAccess/Models/Puzzles/PuzzlePieceStatus.h"

#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models::Puzzles {

// One user's progress on one picture.
struct PuzzleStatus {
    std::string PuzzleId;
    std::vector<PuzzlePieceStatus> UnlockedPieces;
    // Transaction ids of the prizes paid out.
    std::vector<std::string> PrizesTransactions;
    // Absent until the picture is complete.
    std::optional<::Platform::DateTime> CompletionDate;

    JSON_RECORD(PuzzleStatus, PuzzleId, UnlockedPieces, PrizesTransactions, CompletionDate)
};

} // namespace TGDataAccess::Models::Puzzles
