#pragma once

#include "Core/Managers/Currency/CurrencyBase.h"
#include "Platform/Runtime/Object.h"

#include <vector>

namespace VIDazedize::Managers::Currencies {

// Every balance, as "Currency.CurrencyManager.Request_AllCurrencyBalances" answers them.
class Currencies : public Platform::Object {
public:
    std::vector<CurrencyBase> AllCurrencies;
};

} // namespace VIDazedize::Managers::Currencies
