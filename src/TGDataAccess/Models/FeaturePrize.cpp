/*
 * Expands the JSON definitions for the prize record declared in the header.
 */
#include "TGDataAccess/Models/FeaturePrize.h"

namespace TGDataAccess::Models {

JSON_DEFINE(FeaturePrize)

} // namespace TGDataAccess::Models
