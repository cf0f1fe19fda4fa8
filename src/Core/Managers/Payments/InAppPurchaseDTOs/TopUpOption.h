#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Payments/TopUpBonus.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Object.h"

#include <optional>
#include <string>
#include <vector>

namespace VIDazedize::Managers::Payments {

// One purchasable shop offer: its price in a currency and what it grants. (The members the exchange
// reads; the purchase records add the rest.)
class TopUpOption : public Platform::Object {
public:
    std::string Id;
    Platform::Decimal Amount;
    Currencies::CurrencyType AmountCurrency = Currencies::CurrencyType::None;
    std::optional<std::vector<VIDazedize::Payments::TopUpBonus>> Bonuses;

    JSON_FIELDS(TopUpOption, Id, Amount, AmountCurrency, Bonuses)
};

} // namespace VIDazedize::Managers::Payments
