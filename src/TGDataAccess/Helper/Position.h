#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Helper {

// A whole-numbered point of a grid board.
struct Position {
    int x = 0;
    int y = 0;

    JSON_RECORD(Position, x, y)
};

} // namespace TGDataAccess::Helper
