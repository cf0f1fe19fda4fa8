#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models {

// The kind of a configured or claimed reward; the framework's reward kinds share the values.
enum class RewardType : int {
    ShortTerm = 0,
    LongTerm = 1,
    Daily = 2,
    DailyLogin = 3,
    DailyWheelBonusCash = 4,
    ShopAd = 5,
    MapLevelChest = 6,
};
JSON_ENUM(RewardType, ShortTerm, LongTerm, Daily, DailyLogin, DailyWheelBonusCash, ShopAd, MapLevelChest)

} // namespace TGDataAccess::Models
