#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace VIDazedize::Managers::Currencies {

// The client's currency kinds; the numbers are the stored and transmitted values.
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

} // namespace VIDazedize::Managers::Currencies
