#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Decimal.h"

namespace VIDazedize::Payments {

// One currency amount that a top-up offer or a prize grants.
struct TopUpBonus {
    Platform::Decimal BonusAmount;
    Managers::Currencies::CurrencyType BonusCurrencyType = Managers::Currencies::CurrencyType::None;

    JSON_FIELDS(TopUpBonus, BonusAmount, BonusCurrencyType)
};

} // namespace VIDazedize::Payments
