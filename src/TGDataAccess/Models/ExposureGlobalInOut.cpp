#include "TGDataAccess/Models/ExposureGlobalInOut.h"

namespace TGDataAccess::Models {

void ExposureGlobalInOut::ComputeExposure() {
    Exposure = (TotalWithdrawals + TotalPossibleWithdrawals) - TotalPurchases;
}

} // namespace TGDataAccess::Models
