/*
 * Supplies the JSON definitions for the record declared in ZIBPowerUp.h.
 */
#include "TGDataAccess/Models/ZIB/ZIBPowerUp.h"

namespace TGDataAccess::Models::ZIB {

JSON_DEFINE(ZIBPowerUp)

} // namespace TGDataAccess::Models::ZIB
