#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "TGDataAccess/Helper/Position.h"

namespace TGDataAccess::Models {

// The board edge an image is placed against.
enum class Alignment : int { Top = 0, Right = 1, Bottom = 2, Left = 3 };
JSON_ENUM(Alignment, Top, Right, Bottom, Left)

// Where a theme's board background sits against one edge of the board.
struct BoardImagePosition {
    Models::Alignment Alignment = Models::Alignment::Top;
    Helper::Position Offsets;

    JSON_RECORD(BoardImagePosition, Alignment, Offsets)
};

} // namespace TGDataAccess::Models
