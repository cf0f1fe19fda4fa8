/*
 * Supplies the JSON definitions for the record declared in VisualLayout.h.
 */
#include "TGDataAccess/Models/VisualLayout.h"

namespace TGDataAccess::Models {

JSON_DEFINE(VisualLayout)

} // namespace TGDataAccess::Models
