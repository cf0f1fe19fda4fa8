#pragma once

#include "TGDataAccess/Models/ZIB/ZIBGameBoard.h"

#include <memory>

namespace TGDataAccess::Models::ZIB {

// The grid-board settings of a game; shared with the backend, not read by the client.
struct ZIBGameSettings {
    std::shared_ptr<ZIB::ZIBGameBoard> ZIBGameBoard;

    JSON_RECORD(ZIBGameSettings, ZIBGameBoard)
};

} // namespace TGDataAccess::Models::ZIB
