/*
 * Builds a new user's reward history and supplies the JSON definitions of the reward records. The
 * constructor fills four of the five records, so code that reads a fresh history finds a reward in
 * each of those; ShopAdReward is left as it was default-built.
 */
#include "TGDataAccess/Models/UserRewards.h"

namespace TGDataAccess::Models {

// Each stamp comes from its own UtcNow call, so the times can differ slightly and must not be
// compared for equality.
UserRewards::UserRewards() {
    LastShortReward.emplace();
    LastShortReward->RewardType = RewardType::ShortTerm;
    LastShortReward->ClaimedTimeStamp = ::Platform::DateTime::UtcNow();
    LastLongReward.emplace();
    LastLongReward->RewardType = RewardType::LongTerm;
    LastLongReward->ClaimedTimeStamp = ::Platform::DateTime::UtcNow();
    LastDailyReward.emplace();
    LastDailyReward->RewardType = RewardType::DailyWheelBonusCash;
    LastDailyReward->AllowedAdFreeHits = 0;
    LastDailyReward->WheelId = "";
    LastDailyReward->ClaimedTimeStamp = ::Platform::DateTime::UtcNow();
    // A new user's daily login reads as last claimed yesterday.
    LastDailyLoginReward.emplace();
    LastDailyLoginReward->RewardType = RewardType::DailyLogin;
    LastDailyLoginReward->ClaimedTimeStamp = ::Platform::DateTime::UtcNow().AddDays(-1);
    LastDailyLoginReward->WheelId = "";
    LastDailyLoginReward->Day = 0;
}

} // namespace TGDataAccess::Models

namespace TGDataAccess::Models {

JSON_DEFINE(DailyReward)
JSON_DEFINE(DailyLoginReward)
JSON_DEFINE(UserRewards)

} // namespace TGDataAccess::Models
