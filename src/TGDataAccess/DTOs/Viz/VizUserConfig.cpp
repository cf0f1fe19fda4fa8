/*
 * Defines the JSON side of the two Viz records.
 */
#include "TGDataAccess/DTOs/Viz/VizUserConfig.h"

namespace TGDataAccess::DTOs::Viz {

JSON_DEFINE(VizUserConfigFinishedGame)
JSON_DEFINE(VizUserConfig)

} // namespace TGDataAccess::DTOs::Viz
