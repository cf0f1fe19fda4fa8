/*
 * Defines the JSON side of the header's records, except the field-less CreateUpdateGameRoomDTO.
 */
#include "TGDataAccess/DTOs/GameRoomAnalyticsDto.h"

namespace TGDataAccess::DTOs {

JSON_DEFINE(GameRoomAnalyticsDto)
JSON_DEFINE(GameRoomCreateDto)
JSON_DEFINE(GameRoomGameSettingCountDTO)
JSON_DEFINE(PayGameEntryFeeResponse)

} // namespace TGDataAccess::DTOs
