/*
 * Holds the last reward a user claimed of each kind, for exchange as JSON. DailyLoginReward
 * extends DailyReward with a day number, and UserRewards wraps its records as nullable, so a
 * missing reward stays apart from a default one.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/NullableRecord.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/NullableString.h"
#include "TGDataAccess/Models/AdUnit.h"
#include "TGDataAccess/Models/RewardType.h"

#include <memory>
#include <string>

namespace TGDataAccess::Models {

struct DailyReward {
    ::Platform::DateTime ClaimedTimeStamp;
    ::TGDataAccess::Models::RewardType RewardType{};
    ::Platform::NullableString WheelId;
    int AllowedAdFreeHits = 0;

    // A new field has to be named in this list as well as declared, or the JSON does not carry it.
    JSON_RECORD(DailyReward, ClaimedTimeStamp, RewardType, WheelId, AllowedAdFreeHits)
};

struct DailyLoginReward : ::TGDataAccess::Models::DailyReward {
    int Day = 0;

    JSON_RECORD_DERIVED(DailyLoginReward, ::TGDataAccess::Models::DailyReward, Day)
};

// A user's reward history. A new one reads as claimed now, the daily login yesterday.
struct UserRewards {
    ::Platform::NullableRecord<::TGDataAccess::Models::ClaimedReward> LastShortReward;
    ::Platform::NullableRecord<::TGDataAccess::Models::ClaimedReward> LastLongReward;
    ::Platform::NullableRecord<::TGDataAccess::Models::DailyReward> LastDailyReward;
    ::Platform::NullableRecord<::TGDataAccess::Models::DailyLoginReward> LastDailyLoginReward;
    ::Platform::NullableRecord<::TGDataAccess::Models::LimitReward> ShopAdReward;

    // Fills the records from the clock, so two histories built one after the other need not be
    // equal.
    UserRewards();

    JSON_RECORD(UserRewards, LastShortReward, LastLongReward, LastDailyReward, LastDailyLoginReward,
                ShopAdReward)
};

} // namespace TGDataAccess::Models
