/*
 * Invokes JSON_DEFINE for GenericAppSettingCategory, whose fields the header lists in JSON_RECORD.
 */
#include "TGDataAccess/Models/GenericAppSettingCategory.h"

namespace TGDataAccess::Models {

JSON_DEFINE(GenericAppSettingCategory)

} // namespace TGDataAccess::Models
