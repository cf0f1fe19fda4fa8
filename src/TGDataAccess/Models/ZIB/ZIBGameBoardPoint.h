#pragma once

#include "TGDataAccess/Helper/Position.h"
#include "TGDataAccess/Models/ZIB/ZIBGameBoardPointElement.h"

#include <memory>
#include <optional>
#include <vector>

namespace TGDataAccess::Models::ZIB {

// One point of a grid board; shared with the backend, not read by the client.
struct ZIBGameBoardPoint {
    std::shared_ptr<Helper::Position> Position;
    bool IsHole = false;
    bool HasBolt = false;
    bool Islocked = false;
    std::optional<std::vector<std::shared_ptr<ZIBGameBoardPointElement>>> ZIBGameBoardPointElements;

    JSON_RECORD(ZIBGameBoardPoint, Position, IsHole, HasBolt, Islocked, ZIBGameBoardPointElements)
};

} // namespace TGDataAccess::Models::ZIB
