/*
 * Supplies the JSON definitions for the record declared in ZIBLevelSettings.h.
 */
#include "TGDataAccess/Models/ZIB/ZIBLevelSettings.h"

namespace TGDataAccess::Models::ZIB {

JSON_DEFINE(ZIBLevelSettings)

} // namespace TGDataAccess::Models::ZIB
