#pragma once

#include "Core/Managers/Rewards/RewardSettings.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Object.h"
#include "TGDataAccess/Models/AdUnit.h"

#include <memory>
#include <optional>
#include <vector>

namespace VIDazedize::Managers::Rewards {

// The player's reward configuration as the backend's rewards endpoint answers it.
struct GameRewards : Platform::Object {
    // Seconds until each reward unlocks, by RewardType.
    std::optional<std::vector<double>> secondsToUnlock;
    std::optional<std::vector<std::shared_ptr<RewardSettings>>> rewardSettings;
    // The limited shop-ad reward; the ad records read the same JSON.
    std::shared_ptr<TGDataAccess::Models::LimitReward> ShopAdReward;
    std::shared_ptr<DailyReward> LastDailyReward;

    JSON_FIELDS(GameRewards, secondsToUnlock, rewardSettings, ShopAdReward, LastDailyReward)
};

// What a timed claim answers.
struct ClaimedRewardResponse {
    int rewardType = 0;
    int rewardAmount = 0;
    Currencies::CurrencyType currencyRewardType = Currencies::CurrencyType::None;
    double secondsToUnlock = 0;

    JSON_FIELDS(ClaimedRewardResponse, rewardType, rewardAmount, currencyRewardType, secondsToUnlock)
};

// A wheel result.
struct DailyRewardsResponse : Platform::Object {
    int IndexWon = 0;
    Currencies::CurrencyType RewardCurrency = Currencies::CurrencyType::None;
    Platform::Decimal RewardAmount;
    bool ClaimedNormalReward = false;
    bool ClaimedDoubleUpAdReward = false;

    JSON_FIELDS(DailyRewardsResponse, IndexWon, RewardCurrency, RewardAmount, ClaimedNormalReward,
                ClaimedDoubleUpAdReward)
};

struct DailyLoginRewardResponse {
    std::optional<std::vector<Rewards::DailyLoginRewardSettings>> CurrentDayRewards;
    std::optional<std::vector<Rewards::DailyLoginRewardSettings>> DailyLoginRewardSettings;
    Platform::Decimal XPPointsEarned;

    JSON_FIELDS(DailyLoginRewardResponse, CurrentDayRewards, DailyLoginRewardSettings, XPPointsEarned)
};

} // namespace VIDazedize::Managers::Rewards
