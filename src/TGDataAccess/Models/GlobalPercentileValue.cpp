/*
 * Invokes JSON_DEFINE for GlobalPercentileValue, whose fields the header lists in JSON_RECORD.
 */
#include "TGDataAccess/Models/GlobalPercentileValue.h"

namespace TGDataAccess::Models {

JSON_DEFINE(GlobalPercentileValue)

} // namespace TGDataAccess::Models
