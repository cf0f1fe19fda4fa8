/*
 * Supplies the JSON code for power-ups, their actions and scoring rules.
 */
#include "TGDataAccess/Models/PowerUp.h"

namespace TGDataAccess::Models {

JSON_DEFINE(ActionBehaviour)
JSON_DEFINE(PowerUp)
JSON_DEFINE(ScoringSetting)

} // namespace TGDataAccess::Models
