/*
 * Plain records for the reward configuration and for the last daily spin, exchanged as JSON
 * through the field list that closes each struct. One row type serves the different reward kinds,
 * so a row is picked by rewardType and its optional lists are then tested before use: a list can
 * be absent as well as empty. A new member has to be added to its struct's field list too, or the
 * JSON will not carry it.
 */
#pragma once

#include "Core/BE/Models/BaseModel.h"
#include "Core/Core/PlatformUtils.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/Rewards/RewardType.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Object.h"
#include "TGDataAccess/Models/Tuple.h"
#include "TGDataAccess/Models/UserResourceType.h"

#include <optional>
#include <string>
#include <vector>

namespace VIDazedize::Managers::Rewards {

// One day of the daily login calendar.
struct DailyLoginRewardSettings {
    int Day = 0;
    Platform::Decimal RewardAmount;
    TGDataAccess::Models::UserResourceType RewardPayoutType =
        TGDataAccess::Models::UserResourceType::PlayMoneyDiamonds;
    int SchemeVer = 0;
    Platform::DateTime Created;
    Platform::DateTime LastUpdated;
    bool IsDeleted = false;

    JSON_FIELDS(DailyLoginRewardSettings, Day, RewardAmount, RewardPayoutType, SchemeVer, Created,
                LastUpdated, IsDeleted)
};

// One row of the reward configuration: a timed reward, a wheel or the daily login calendar.
struct RewardSettings : Platform::Object, BE::Models::BaseModel {
    RewardType rewardType = RewardType::ShortTerm;
    Core::PlatformEnums::Platform platform = Core::PlatformEnums::Platform::Both;
    int secondsToUnlock = 0;
    bool IsActive = true;
    int timedRewardAmount = 0;
    Currencies::CurrencyType CurrencyType = Currencies::CurrencyType::None;
    // The wheel's segments in order: (amount, weight).
    std::optional<std::vector<TGDataAccess::Models::Tuple<Platform::Decimal, int>>> roulettePossibleRewards;
    // Pairs with roulettePossibleRewards by position: the segment at index 2 pays the currency at
    // index 2. The two lists are read separately and can differ in length, so check an index
    // against this list before using it.
    std::optional<std::vector<Currencies::CurrencyType>> roulettePossibleRewardsCurrency;
    std::optional<std::vector<DailyLoginRewardSettings>> dailyLoginRewardSettings;
    int AllowedAdFreeHits = 0;
    int FirstUnlockAfterLevel = 0;
    int RecurringUnlockAfterLevels = 0;

    JSON_FIELDS_DERIVED(RewardSettings, BE::Models::BaseModel, rewardType, platform, secondsToUnlock,
                        IsActive, timedRewardAmount, CurrencyType, roulettePossibleRewards,
                        roulettePossibleRewardsCurrency, dailyLoginRewardSettings, AllowedAdFreeHits,
                        FirstUnlockAfterLevel, RecurringUnlockAfterLevels)
};

// The player's last daily wheel spin.
struct DailyReward {
    Platform::DateTime ClaimedTimeStamp;
    // The type is written with its namespace because the member takes the same name and hides the
    // enumeration inside the struct.
    Rewards::RewardType RewardType = Rewards::RewardType::ShortTerm;
    std::optional<std::string> WheelId;
    int AllowedAdFreeHits = 0;

    // An absent id and an empty one count the same. The timestamp and AllowedAdFreeHits play no
    // part in the answer.
    bool CanClaimFreeSpin() const noexcept { return !WheelId || WheelId->empty(); }

    JSON_FIELDS(DailyReward, ClaimedTimeStamp, RewardType, WheelId, AllowedAdFreeHits)
};

} // namespace VIDazedize::Managers::Rewards
