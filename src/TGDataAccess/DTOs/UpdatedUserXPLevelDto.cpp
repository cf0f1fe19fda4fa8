/*
 * Defines the JSON side of the two experience records.
 */
#include "TGDataAccess/DTOs/UpdatedUserXPLevelDto.h"

namespace TGDataAccess::DTOs {

JSON_DEFINE(UpdatedUserXPLevelDto)
JSON_DEFINE(UpdateUserXPDto)

} // namespace TGDataAccess::DTOs
