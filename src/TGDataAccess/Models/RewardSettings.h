/*
 * Holds the reward configuration as plain data that is read from and written to JSON. One row
 * carries the settings for every reward kind side by side, and rewardType says which kind the row
 * is for. Rows for login days and ad hits share one nested record type, so a change to that type
 * reaches both lists.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/NullableString.h"
#include "TGDataAccess/Models/BaseModel.h"
#include "TGDataAccess/Models/CurrencyType.h"
#include "TGDataAccess/Models/Platform.h"
#include "TGDataAccess/Models/RewardType.h"
#include "TGDataAccess/Models/Transaction.h"
#include "TGDataAccess/Models/Tuple.h"

#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models {

// Element of both dailyLoginRewardSettings and adHitRewardSettings, so it has to be defined before
// the row that holds them.
struct DailyLoginRewardSettings : ::TGDataAccess::Models::BaseModel {
    ::Platform::NullableString Id;
    int Day = 0;
    ::Platform::Decimal RewardAmount;
    ::TGDataAccess::Models::RewardPayoutType RewardPayoutType =
        ::TGDataAccess::Models::RewardPayoutType::PlayMoneyDiamonds;

    JSON_RECORD_DERIVED(DailyLoginRewardSettings, ::TGDataAccess::Models::BaseModel, Id, Day, RewardAmount,
                        RewardPayoutType)
};

// One row of the reward configuration.
struct RewardSettings : ::TGDataAccess::Models::BaseModel {
    ::Platform::NullableString id;
    ::TGDataAccess::Models::RewardType rewardType = ::TGDataAccess::Models::RewardType::ShortTerm;
    ::TGDataAccess::Models::Platform platform = ::TGDataAccess::Models::Platform::Both;
    int secondsToUnlock = 0;
    bool IsActive = true;
    int timedRewardAmount = 0;
    ::TGDataAccess::Models::CurrencyType CurrencyType =
        ::TGDataAccess::Models::CurrencyType::PlayMoneyDiamonds;
    // Absent and empty are different states here: no list at all, or a list with no entries.
    std::optional<std::vector<::TGDataAccess::Models::Tuple<::Platform::Decimal, int>>>
        roulettePossibleRewards;
    // A list of its own: nothing in this record ties its length to that of
    // roulettePossibleRewards.
    std::optional<std::vector<::TGDataAccess::Models::CurrencyType>> roulettePossibleRewardsCurrency;
    std::optional<std::vector<::TGDataAccess::Models::DailyLoginRewardSettings>> dailyLoginRewardSettings;
    int AllowedAdFreeHits = 0;
    std::optional<std::vector<::TGDataAccess::Models::DailyLoginRewardSettings>> adHitRewardSettings;
    // Starts at 10 rather than 0, as does the recurring step below.
    int FirstUnlockAfterLevel = 10;
    int RecurringUnlockAfterLevels = 10;

    // A new field must be added to this list too, or it stays out of the JSON.
    JSON_RECORD_DERIVED(RewardSettings, ::TGDataAccess::Models::BaseModel, id, rewardType, platform,
                        secondsToUnlock, IsActive, timedRewardAmount, CurrencyType, roulettePossibleRewards,
                        roulettePossibleRewardsCurrency, dailyLoginRewardSettings, AllowedAdFreeHits,
                        adHitRewardSettings, FirstUnlockAfterLevel, RecurringUnlockAfterLevels)
};

} // namespace TGDataAccess::Models
