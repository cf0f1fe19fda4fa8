/*
 * Supplies the JSON definitions for the record declared in ZIBPuzzleSettings.h.
 */
#include "TGDataAccess/Models/ZIB/ZIBPuzzleSettings.h"

namespace TGDataAccess::Models::ZIB {

JSON_DEFINE(ZIBPuzzleSettings)

} // namespace TGDataAccess::Models::ZIB
