#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "TGDataAccess/Models/BaseModelWithId.h"
#include "TGDataAccess/Models/Puzzles/PuzzleStatus.h"

#include <string>
#include <vector>

namespace TGDataAccess::Models::Puzzles {

// One user's state of the collection.
struct UserPuzzles : BaseModelWithId {
    std::string UserId;
    std::vector<PuzzleStatus> PuzzleStatuses;
    // The picture being collected, counted from 1.
    int CurrentPuzzleIndex = 1;
    std::string CurrentPuzzleId;

    JSON_RECORD_DERIVED(UserPuzzles, BaseModelWithId, UserId, PuzzleStatuses, CurrentPuzzleIndex,
                        CurrentPuzzleId)
};

} // namespace TGDataAccess::Models::Puzzles
