/*
 * Supplies the JSON definitions of the withdrawal and winnings records.
 */
#include "TGDataAccess/Models/Withdrawal.h"

namespace TGDataAccess::Models {

JSON_DEFINE(Withdrawal)
JSON_DEFINE_COPIES(Withdrawal)
JSON_DEFINE(WinningsToCollect)
JSON_DEFINE(UserWinningsToCollect)

} // namespace TGDataAccess::Models
