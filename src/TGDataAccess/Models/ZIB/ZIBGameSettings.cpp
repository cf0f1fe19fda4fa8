/*
 * Supplies the JSON definitions for the record declared in ZIBGameSettings.h.
 */
#include "TGDataAccess/Models/ZIB/ZIBGameSettings.h"

namespace TGDataAccess::Models::ZIB {

JSON_DEFINE(ZIBGameSettings)

} // namespace TGDataAccess::Models::ZIB
