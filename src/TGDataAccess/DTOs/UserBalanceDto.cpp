/*
 * Defines the JSON side of the user balance record.
 */
#include "TGDataAccess/DTOs/UserBalanceDto.h"

namespace TGDataAccess::DTOs {

JSON_DEFINE(UserBalanceDto)

} // namespace TGDataAccess::DTOs
