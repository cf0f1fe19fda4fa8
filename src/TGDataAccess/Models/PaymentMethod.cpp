/*
 * Supplies the JSON code for the three payment records.
 */
#include "TGDataAccess/Models/PaymentMethod.h"

namespace TGDataAccess::Models {

JSON_DEFINE(PaymentMethod)
JSON_DEFINE(Purchase)
JSON_DEFINE(PendingWithdrawalRequest)

} // namespace TGDataAccess::Models
