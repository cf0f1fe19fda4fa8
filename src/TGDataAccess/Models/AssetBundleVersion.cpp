/*
 * Holds the JSON_DEFINE that pairs with AssetBundleVersion's JSON_RECORD_DERIVED.
 */
#include "TGDataAccess/Models/AssetBundleVersion.h"

namespace TGDataAccess::Models {

JSON_DEFINE(AssetBundleVersion)

} // namespace TGDataAccess::Models
