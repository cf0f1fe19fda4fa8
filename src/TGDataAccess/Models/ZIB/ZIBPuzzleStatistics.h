#pragma once

#include "TGDataAccess/Models/BaseModelWithId.h"

#include <string_view>

namespace TGDataAccess::Models::ZIB {

// Play statistics of one puzzle; `Id` is the puzzle's id.
struct ZIBPuzzleStatistics : BaseModelWithId {
    int Avg = 0;
    int Median = 0;
    int Internal = 0;
    int Recommended = 0;

    JSON_RECORD_DERIVED(ZIBPuzzleStatistics, BaseModelWithId, Avg, Median, Internal, Recommended)
};

} // namespace TGDataAccess::Models::ZIB
