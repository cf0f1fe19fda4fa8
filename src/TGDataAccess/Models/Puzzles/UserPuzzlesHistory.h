#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "TGDataAccess/Models/Puzzles/PuzzleStatus.h"

#include <string>

namespace TGDataAccess::Models::Puzzles {

// A picture's status kept as a history record, with its own id and its owner.
struct UserPuzzlesHistory : PuzzleStatus {
    std::string Id;
    std::string UserId;

    JSON_RECORD_DERIVED(UserPuzzlesHistory, PuzzleStatus, Id, UserId)
};

} // namespace TGDataAccess::Models::Puzzles
