#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Object.h"

#include <tuple>

namespace VIDazedize::Managers::Currencies {

// One currency's balance. A balance made to raise events announces every change on the bus; the copy it
// sends, a default-made balance and one read from JSON raise none.
class CurrencyBase : public Platform::Object {
public:
    CurrencyBase() = default;
    explicit CurrencyBase(bool raiseEvents) : _raiseEvents(raiseEvents) {}

    ::VIDazedize::Managers::Currencies::CurrencyType CurrencyType =
        ::VIDazedize::Managers::Currencies::CurrencyType::None;

    const Platform::Decimal& Balance() const noexcept { return _balance; }
    // Fires "Currency.CurrencyManager.Trigger_BalanceChanged" with a silent copy when events are on.
    void SetBalance(const Platform::Decimal& value);
    // The same type and balance, raising no events: listeners may keep or change it freely.
    CurrencyBase Clone() const {
        CurrencyBase copy;
        copy.CurrencyType = CurrencyType;
        copy._balance = _balance;
        return copy;
    }

    // The type as its number and the balance; reading sets the balance without any event.
    static auto JsonFields() {
        return std::make_tuple(::Platform::JsonField("CurrencyType", &CurrencyBase::CurrencyType),
                               ::Platform::JsonField("Balance", &CurrencyBase::_balance));
    }

private:
    Platform::Decimal _balance;
    bool _raiseEvents = false;
};

} // namespace VIDazedize::Managers::Currencies
