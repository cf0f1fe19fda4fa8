/*
 * Holds the JSON_DEFINE that pairs with ActionButton's JSON_RECORD_DERIVED.
 */
#include "TGDataAccess/Models/ActionButton.h"

namespace TGDataAccess::Models {

JSON_DEFINE(ActionButton)

} // namespace TGDataAccess::Models
