#pragma once

#include "Core/Managers/Currency/CurrencyBase.h"
#include "Platform/Json/JsonSerializer.h"

#include <optional>

namespace VIDazedize::Managers::Currencies {

// The backend's balances of a new player. Only each member's balance is read: the member names the
// currency, whatever type the member itself carries. The pachinko balls may be absent.
struct BalancesDTO {
    CurrencyBase PlayMoneyCoins;
    CurrencyBase TicketsMinor;
    CurrencyBase TicketsMajor;
    std::optional<CurrencyBase> PachinkoBallsSilver;
    std::optional<CurrencyBase> PachinkoBallsGold;

    JSON_FIELDS(BalancesDTO, PlayMoneyCoins, TicketsMinor, TicketsMajor, PachinkoBallsSilver,
                PachinkoBallsGold)
};

} // namespace VIDazedize::Managers::Currencies
