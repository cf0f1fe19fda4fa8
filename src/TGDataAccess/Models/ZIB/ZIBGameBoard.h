#pragma once

#include "TGDataAccess/Models/ZIB/ZIBGameBoardPoint.h"

#include <memory>
#include <optional>
#include <vector>

namespace TGDataAccess::Models::ZIB {

// A grid board; shared with the backend, not read by the client.
struct ZIBGameBoard {
    int MaxX = 0;
    int MaxY = 0;
    std::optional<std::vector<std::shared_ptr<ZIBGameBoardPoint>>> ZIBGameBoardPoints;

    JSON_RECORD(ZIBGameBoard, MaxX, MaxY, ZIBGameBoardPoints)
};

} // namespace TGDataAccess::Models::ZIB
