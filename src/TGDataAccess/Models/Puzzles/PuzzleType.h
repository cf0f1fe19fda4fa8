#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models::Puzzles {

// Kind of picture puzzle; the numbers are the transmitted values.
enum class PuzzleType : int {
    None = 0,
    Milestone = 1,
    Pieces10 = 2,
};
JSON_ENUM(PuzzleType, None, Milestone, Pieces10)

} // namespace TGDataAccess::Models::Puzzles
