/*
 * Defines the JSON side of the four user records.
 */
#include "TGDataAccess/DTOs/UserInfoDTO.h"

namespace TGDataAccess::DTOs {

JSON_DEFINE(UserBasicInfoDTO)
JSON_DEFINE(UserIdentificationAnalyticsDTO)
JSON_DEFINE(UserInfoDTO)
JSON_DEFINE(UserMatchmakingUpdateDto)

} // namespace TGDataAccess::DTOs
