#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <string>

namespace TGDataAccess::Models::ZIB {

// One element placed on a grid-board point; shared with the backend, not read by the client.
struct ZIBGameBoardPointElement {
    int Hindex = 0;
    std::string BoardPointElementID;
    std::string AssetLookupKey;

    JSON_RECORD(ZIBGameBoardPointElement, Hindex, BoardPointElementID, AssetLookupKey)
};

} // namespace TGDataAccess::Models::ZIB
