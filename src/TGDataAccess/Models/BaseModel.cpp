/*
 * Holds the JSON_DEFINE for BaseModel, the root of the stored models.
 */
#include "TGDataAccess/Models/BaseModel.h"

namespace TGDataAccess::Models {

JSON_DEFINE(BaseModel)

} // namespace TGDataAccess::Models
