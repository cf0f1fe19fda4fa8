/*
 * Supplies the JSON definitions for the record declared in VersionResponse.h.
 */
#include "TGDataAccess/Models/VersionResponse.h"

namespace TGDataAccess::Models {

JSON_DEFINE(VersionResponse)

} // namespace TGDataAccess::Models
