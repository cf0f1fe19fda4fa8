/*
 * Computes the average withdrawal from the stored totals and supplies the JSON definitions for the
 * analytics records.
 */
#include "TGDataAccess/Models/UserAnalytics.h"

namespace TGDataAccess::Models {

::Platform::Decimal UserAnalytics::AverageWithdrawalAmount() const {
    // Without a withdrawal there is nothing to divide by, so the average is reported as zero.
    if (WithdrawalsCount == 0) {
        return ::Platform::Decimal::Zero;
    }
    // Not rounded to cents: a sum of 100 over 3 withdrawals gives 33.333..., so any rounding is
    // left to the caller.
    return TotalWithdrawalsSum / ::Platform::Decimal(WithdrawalsCount);
}

} // namespace TGDataAccess::Models

namespace TGDataAccess::Models {

JSON_DEFINE(UserAnalytics)
JSON_DEFINE(UserDepositsTrackingEntry)
JSON_DEFINE(UserDepositsTracking)
JSON_DEFINE(UserGamesEventReport)
JSON_DEFINE(UserGamesEventTrackingEntry)
JSON_DEFINE(UserGamesEventTracking)
JSON_DEFINE(UserMmq)
JSON_DEFINE(UserSkillUpgrade)
JSON_DEFINE(UserFeedback)
JSON_DEFINE(UserSetting)
JSON_DEFINE(FriendReferralReward)
JSON_DEFINE(UserFriendship)

} // namespace TGDataAccess::Models
