/*
 * Supplies the JSON code for the base bonus mode and its layout.
 */
#include "TGDataAccess/Models/PostGameBonusMode.h"

namespace TGDataAccess::Models {

JSON_DEFINE(PostGameBonusModeVisualLayout)
JSON_DEFINE(PostGameBonusMode)

} // namespace TGDataAccess::Models
