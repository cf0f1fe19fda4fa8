#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"
#include "TGDataAccess/Models/AdUnit.h"
#include "TGDataAccess/Models/RewardType.h"

#include <memory>
#include <string>

namespace TGDataAccess::Models {

struct DailyReward {
    ::Platform::DateTime ClaimedTimeStamp;
    ::TGDataAccess::Models::RewardType RewardType{};
    std::string WheelId;
    int AllowedAdFreeHits = 0;

    JSON_RECORD(DailyReward, ClaimedTimeStamp, RewardType, WheelId, AllowedAdFreeHits)
};

struct DailyLoginReward : ::TGDataAccess::Models::DailyReward {
    int Day = 0;

    JSON_RECORD_DERIVED(DailyLoginReward, ::TGDataAccess::Models::DailyReward, Day)
};

// A user's reward history. A new one reads as claimed now, the daily login yesterday.
struct UserRewards {
    std::shared_ptr<::TGDataAccess::Models::ClaimedReward> LastShortReward;
    std::shared_ptr<::TGDataAccess::Models::ClaimedReward> LastLongReward;
    std::shared_ptr<::TGDataAccess::Models::DailyReward> LastDailyReward;
    std::shared_ptr<::TGDataAccess::Models::DailyLoginReward> LastDailyLoginReward;
    std::shared_ptr<::TGDataAccess::Models::LimitReward> ShopAdReward;

    UserRewards();

    JSON_RECORD(UserRewards, LastShortReward, LastLongReward, LastDailyReward, LastDailyLoginReward,
                ShopAdReward)
};

} // namespace TGDataAccess::Models
