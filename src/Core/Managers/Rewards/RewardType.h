#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace VIDazedize::Managers::Rewards {

// The kinds of reward the backend configures; also the index into GameRewards::secondsToUnlock.
enum class RewardType : int {
    ShortTerm = 0,
    LongTerm = 1,
    Daily = 2,
    DailyLogin = 3,
    DailyWheelBonusCash = 4,
    ShopAd = 5,
    LevelChest = 6,
};
JSON_ENUM(RewardType, ShortTerm, LongTerm, Daily, DailyLogin, DailyWheelBonusCash, ShopAd, LevelChest)

} // namespace VIDazedize::Managers::Rewards
