/*
 * Supplies the JSON definitions for the card, chest, prize and season records; each record in the
 * header has one entry here.
 */
#include "TGDataAccess/Models/Card.h"

namespace TGDataAccess::Models {

JSON_DEFINE(Talvir)
JSON_DEFINE(Card)
JSON_DEFINE(Chest)
JSON_DEFINE(ChestDrop)
JSON_DEFINE(PrizeAction)
JSON_DEFINE(Prize)
JSON_DEFINE(Season)
JSON_DEFINE(UserCard)
JSON_DEFINE(UserChest)
JSON_DEFINE(UserPrizeTransaction)
JSON_DEFINE(UserPrize)
JSON_DEFINE(UserStars)
JSON_DEFINE(UserBuyinTotal)
JSON_DEFINE(UserPrestige)

} // namespace TGDataAccess::Models
