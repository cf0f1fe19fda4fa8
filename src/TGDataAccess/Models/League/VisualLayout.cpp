/*
 * Supplies the JSON code for the record of a league's look.
 */
#include "TGDataAccess/Models/League/VisualLayout.h"

namespace TGDataAccess::Models::League {

JSON_DEFINE(VisualLayout)

} // namespace TGDataAccess::Models::League
