/*
 * Expands the JSON definitions for the application setting declared in the header.
 */
#include "TGDataAccess/Models/GenericAppSetting.h"

namespace TGDataAccess::Models {

JSON_DEFINE(GenericAppSetting)

} // namespace TGDataAccess::Models
