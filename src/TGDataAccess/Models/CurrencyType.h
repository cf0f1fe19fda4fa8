#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models {

// The library's twin of the client's currency kinds: the same names and numbers.
enum class CurrencyType : int {
    None = 0,
    RealMoney = 1,
    PlayMoneyDiamonds = 2,
    PlayMoneyCoins = 3,
    TicketsMajor = 31,
    TicketsMinor = 32,
    PachinkoBallsSilver = 60,
    PachinkoBallsGold = 61,
};
JSON_ENUM(CurrencyType, None, RealMoney, PlayMoneyDiamonds, PlayMoneyCoins, TicketsMajor, TicketsMinor,
          PachinkoBallsSilver, PachinkoBallsGold)

} // namespace TGDataAccess::Models
