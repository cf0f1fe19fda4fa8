/*
 * Supplies the JSON definitions for the record declared in ZIBPuzzleStatistics.h.
 */
#include "TGDataAccess/Models/ZIB/ZIBPuzzleStatistics.h"

namespace TGDataAccess::Models::ZIB {

JSON_DEFINE(ZIBPuzzleStatistics)

} // namespace TGDataAccess::Models::ZIB
