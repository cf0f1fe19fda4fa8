/*
 * Supplies the JSON definitions for the record declared in ZIBGameBoardPointElement.h.
 */
#include "TGDataAccess/Models/ZIB/ZIBGameBoardPointElement.h"

namespace TGDataAccess::Models::ZIB {

JSON_DEFINE(ZIBGameBoardPointElement)

} // namespace TGDataAccess::Models::ZIB
