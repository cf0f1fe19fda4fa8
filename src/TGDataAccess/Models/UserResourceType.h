#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models {

// Kinds of user resource as the backend sends them (a daily-login row's payout kind); the numbers are the
// transmitted values.
enum class UserResourceType : int {
    PlayMoneyDiamonds = 0,
    RealMoney = 1,
    XPPercentage = 2,
    XPPoints = 3,
    PlayMoneyCoins = 4,
    TicketsMajor = 31,
    TicketsMinor = 32,
    PachinkoBallsSilver = 60,
    PachinkoBallsGold = 61,
    Invalid = 62,
};
JSON_ENUM(UserResourceType, PlayMoneyDiamonds, RealMoney, XPPercentage, XPPoints, PlayMoneyCoins,
          TicketsMajor, TicketsMinor, PachinkoBallsSilver, PachinkoBallsGold, Invalid)

} // namespace TGDataAccess::Models
