/*
 * Computes the daily exposure and supplies the JSON definitions for the analytics and exposure
 * records.
 */
#include "TGDataAccess/Models/ExposureGlobalInOut.h"

namespace TGDataAccess::Models {

void ExposureGlobalInOut::ComputeExposure() {
    // Withdrawals of 300, possible withdrawals of 50 and purchases of 500 give -150.
    Exposure = (TotalWithdrawals + TotalPossibleWithdrawals) - TotalPurchases;
}

} // namespace TGDataAccess::Models

namespace TGDataAccess::Models {

JSON_DEFINE(AnalyticsGamesEventConfig)
JSON_DEFINE(AnalyticsUpdateStatus)
JSON_DEFINE(ExposureGlobalInOut)
JSON_DEFINE(ExposureGlobalTransaction)
JSON_DEFINE(ExposureUserGame)
JSON_DEFINE(ExposureUserTransaction)

} // namespace TGDataAccess::Models
