/*
 * Supplies the JSON code for the pop-up settings record.
 */
#include "TGDataAccess/Models/PopUpModalSettings.h"

namespace TGDataAccess::Models {

JSON_DEFINE(PopUpModalSettings)

} // namespace TGDataAccess::Models
