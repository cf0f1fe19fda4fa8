/*
 * Supplies the JSON code for the notification record, its BaseModel part included.
 */
#include "TGDataAccess/Models/LocalNotificationSetting.h"

namespace TGDataAccess::Models {

JSON_DEFINE(LocalNotificationSetting)

} // namespace TGDataAccess::Models
