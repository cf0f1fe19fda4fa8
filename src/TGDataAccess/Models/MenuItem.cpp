/*
 * Supplies the JSON code for the menu item record.
 */
#include "TGDataAccess/Models/MenuItem.h"

namespace TGDataAccess::Models {

JSON_DEFINE(MenuItem)

} // namespace TGDataAccess::Models
