/*
 * Supplies the JSON definitions for the record declared in ZIBGameBoard.h.
 */
#include "TGDataAccess/Models/ZIB/ZIBGameBoard.h"

namespace TGDataAccess::Models::ZIB {

JSON_DEFINE(ZIBGameBoard)

} // namespace TGDataAccess::Models::ZIB
