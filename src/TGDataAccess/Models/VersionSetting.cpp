/*
 * Supplies the JSON definitions for the record declared in VersionSetting.h.
 */
#include "TGDataAccess/Models/VersionSetting.h"

namespace TGDataAccess::Models {

JSON_DEFINE(VersionSetting)

} // namespace TGDataAccess::Models
