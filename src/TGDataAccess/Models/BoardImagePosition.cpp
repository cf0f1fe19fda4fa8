/*
 * Supplies the JSON definition for the record placing a board image.
 */
#include "TGDataAccess/Models/BoardImagePosition.h"

namespace TGDataAccess::Models {

JSON_DEFINE(BoardImagePosition)

} // namespace TGDataAccess::Models
