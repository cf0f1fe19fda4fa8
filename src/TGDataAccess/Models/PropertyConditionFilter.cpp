/*
 * Supplies the JSON code for the condition on a player's property.
 */
#include "TGDataAccess/Models/PropertyConditionFilter.h"

namespace TGDataAccess::Models {

JSON_DEFINE(PropertyConditionFilter)

} // namespace TGDataAccess::Models
