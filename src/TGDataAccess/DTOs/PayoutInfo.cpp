#include "TGDataAccess/DTOs/PayoutInfo.h"

namespace TGDataAccess::DTOs {

JSON_DEFINE(WithdrawalInfo)
JSON_DEFINE(PaypalWithdrawalInfo)
JSON_DEFINE(PayoutInfo)
JSON_DEFINE(PaypalPayoutResult)
JSON_DEFINE(UserWithdrawalData)
JSON_DEFINE(ValidationResult)
JSON_DEFINE(WithdrawalRequest)
JSON_DEFINE(PaypalWithdrawalRequest)
JSON_DEFINE(ExecutedPurchase)
JSON_DEFINE(PurchaseAnalyticsDto)

} // namespace TGDataAccess::DTOs
