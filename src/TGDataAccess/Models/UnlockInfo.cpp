/*
 * Supplies the JSON definition that goes with the UnlockInfo record.
 */
#include "TGDataAccess/Models/UnlockInfo.h"

namespace TGDataAccess::Models {

JSON_DEFINE(UnlockInfo)

} // namespace TGDataAccess::Models
