/*
 * Holds the JSON_DEFINE that pairs with the JSON_RECORD inside Position.
 */
#include "TGDataAccess/Helper/Position.h"

namespace TGDataAccess::Helper {

JSON_DEFINE(Position)

} // namespace TGDataAccess::Helper
