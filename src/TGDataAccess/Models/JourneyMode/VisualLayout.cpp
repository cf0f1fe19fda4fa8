/*
 * Invokes JSON_DEFINE for the four look records: prize position, layout, animation and theme
 * image.
 */
#include "TGDataAccess/Models/JourneyMode/VisualLayout.h"

namespace TGDataAccess::Models::JourneyMode {

JSON_DEFINE(RelativePrizePosition)
JSON_DEFINE(VisualLayout)
JSON_DEFINE(VisualLayoutAnimation)
JSON_DEFINE(ThemeImage)

} // namespace TGDataAccess::Models::JourneyMode
