#include "TGDataAccess/Models/UserAnalytics.h"

namespace TGDataAccess::Models {

::Platform::Decimal UserAnalytics::AverageWithdrawalAmount() const {
    if (WithdrawalsCount == 0) {
        return ::Platform::Decimal::Zero;
    }
    return TotalWithdrawalsSum / ::Platform::Decimal(WithdrawalsCount);
}

} // namespace TGDataAccess::Models
