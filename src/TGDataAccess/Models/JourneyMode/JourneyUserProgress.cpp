/*
 * Invokes JSON_DEFINE for JourneyUserHistory and JourneyUserProgress, the header's two records.
 */
#include "TGDataAccess/Models/JourneyMode/JourneyUserProgress.h"

namespace TGDataAccess::Models::JourneyMode {

JSON_DEFINE(JourneyUserHistory)
JSON_DEFINE(JourneyUserProgress)

} // namespace TGDataAccess::Models::JourneyMode
