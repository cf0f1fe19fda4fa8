/*
 * Holds the JSON_DEFINE that pairs with BaseModelWithId's JSON_RECORD_DERIVED.
 */
#include "TGDataAccess/Models/BaseModelWithId.h"

namespace TGDataAccess::Models {

JSON_DEFINE(BaseModelWithId)

} // namespace TGDataAccess::Models
