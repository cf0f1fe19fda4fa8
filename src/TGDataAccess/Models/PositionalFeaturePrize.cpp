/*
 * Supplies the JSON code for the leaderboard bracket and its prizes.
 */
#include "TGDataAccess/Models/PositionalFeaturePrize.h"

namespace TGDataAccess::Models {

JSON_DEFINE(PositionalFeaturePrize)

} // namespace TGDataAccess::Models
