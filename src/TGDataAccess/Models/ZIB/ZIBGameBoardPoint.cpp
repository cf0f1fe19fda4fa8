/*
 * Supplies the JSON definitions for the record declared in ZIBGameBoardPoint.h.
 */
#include "TGDataAccess/Models/ZIB/ZIBGameBoardPoint.h"

namespace TGDataAccess::Models::ZIB {

JSON_DEFINE(ZIBGameBoardPoint)

} // namespace TGDataAccess::Models::ZIB
