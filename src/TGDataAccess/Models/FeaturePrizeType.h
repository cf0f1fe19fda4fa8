#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models {

// Kinds of feature prize as the backend sends them; the numbers are the transmitted values.
enum class FeaturePrizeType : int {
    Cash = 0,
    BonusCash = 1,
    Diamonds = 2,
    ChestStandard = 3,
    ChestMajor = 4,
    ChestGrand = 5,
    ChestLuxury = 6,
    PowerUpA = 11,
    PowerUpB = 12,
    PowerUpC = 13,
    PowerUpD = 14,
    Coins = 30,
    TicketsMajor = 31,
    TicketsMinor = 32,
    PachinkoBallsSilver = 60,
    PachinkoBallsGold = 61,
};
JSON_ENUM(FeaturePrizeType, Cash, BonusCash, Diamonds, ChestStandard, ChestMajor, ChestGrand, ChestLuxury,
          PowerUpA, PowerUpB, PowerUpC, PowerUpD, Coins, TicketsMajor, TicketsMinor, PachinkoBallsSilver,
          PachinkoBallsGold)

} // namespace TGDataAccess::Models
