/*
 * Supplies the JSON code for the bucket and the machine that holds buckets.
 */
#include "TGDataAccess/Models/PachinkoGameMode.h"

namespace TGDataAccess::Models {

JSON_DEFINE(PachinkoGameBucket)
JSON_DEFINE(PachinkoGameMode)

} // namespace TGDataAccess::Models
