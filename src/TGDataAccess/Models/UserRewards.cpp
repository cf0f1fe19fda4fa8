#include "TGDataAccess/Models/UserRewards.h"

namespace TGDataAccess::Models {

UserRewards::UserRewards() {
    LastShortReward = std::make_shared<ClaimedReward>();
    LastShortReward->RewardType = RewardType::ShortTerm;
    LastShortReward->ClaimedTimeStamp = ::Platform::DateTime::UtcNow();
    LastLongReward = std::make_shared<ClaimedReward>();
    LastLongReward->RewardType = RewardType::LongTerm;
    LastLongReward->ClaimedTimeStamp = ::Platform::DateTime::UtcNow();
    LastDailyReward = std::make_shared<DailyReward>();
    LastDailyReward->RewardType = RewardType::DailyWheelBonusCash;
    LastDailyReward->AllowedAdFreeHits = 0;
    LastDailyReward->ClaimedTimeStamp = ::Platform::DateTime::UtcNow();
    // A new user's daily login reads as last claimed yesterday.
    LastDailyLoginReward = std::make_shared<DailyLoginReward>();
    LastDailyLoginReward->RewardType = RewardType::DailyLogin;
    LastDailyLoginReward->ClaimedTimeStamp = ::Platform::DateTime::UtcNow().AddDays(-1);
    LastDailyLoginReward->Day = 0;
}

} // namespace TGDataAccess::Models

namespace TGDataAccess::Models {

JSON_DEFINE(DailyReward)
JSON_DEFINE(DailyLoginReward)
JSON_DEFINE(UserRewards)

} // namespace TGDataAccess::Models
