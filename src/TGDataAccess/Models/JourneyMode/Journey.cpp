/*
 * Invokes JSON_DEFINE for the two journey records, JourneyLevel and Journey.
 */
#include "TGDataAccess/Models/JourneyMode/Journey.h"

namespace TGDataAccess::Models::JourneyMode {

JSON_DEFINE(JourneyLevel)
JSON_DEFINE(Journey)

} // namespace TGDataAccess::Models::JourneyMode
