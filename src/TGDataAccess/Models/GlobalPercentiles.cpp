/*
 * Invokes JSON_DEFINE for GlobalPercentiles, which the header derives from BaseModelWithId.
 */
#include "TGDataAccess/Models/GlobalPercentiles.h"

namespace TGDataAccess::Models {

JSON_DEFINE(GlobalPercentiles)

} // namespace TGDataAccess::Models
