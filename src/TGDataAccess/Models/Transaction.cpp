/*
 * Finds the member of a Balance that belongs to a currency, then reads or replaces it. GetByType
 * and UpdateByType both go through Slot, so the mapping from currency to member stands in one
 * switch and a null pointer means there is no such member. The AmountBreakdown constructor and the
 * JSON definitions for the header's records are here too.
 */
#include "TGDataAccess/Models/Transaction.h"

namespace TGDataAccess::Models {

namespace {

// The member that holds a currency's balance; nothing for a currency without one.
template <class B>
auto* Slot(B& balance, CurrencyType type) {
    // B is deduced as const Balance from GetByType and as Balance from UpdateByType, so one switch
    // yields a read-only or a writable pointer.
    switch (type) {
    case CurrencyType::RealMoney:
        return &balance.RealMoney;
    case CurrencyType::PlayMoneyDiamonds:
        return &balance.PlayMoneyDiamonds;
    case CurrencyType::PlayMoneyCoins:
        return &balance.PlayMoneyCoins;
    case CurrencyType::TicketsMajor:
        return &balance.TicketsMajor;
    case CurrencyType::TicketsMinor:
        return &balance.TicketsMinor;
    default:
        // The cast gives this branch the same pointer type as the others; a bare nullptr would
        // break the deduction of the auto return type.
        return static_cast<decltype(&balance.RealMoney)>(nullptr);
    }
}

} // namespace

const Currency* Balance::GetByType(CurrencyType type) const {
    const auto* slot = Slot(*this, type);
    return slot ? slot->get() : nullptr;
}

void Balance::UpdateByType(CurrencyType type, ::Platform::NullableRecord<Currency> currency) {
    if (auto* slot = Slot(*this, type)) {
        *slot = std::move(currency);
    }
}

// The five parameters share one type, so two swapped arguments still compile; the order is that of
// the members.
AmountBreakdown::AmountBreakdown(::Platform::Decimal realMoneyAmount,
                                 ::Platform::Decimal realMoneyCreditAmount,
                                 ::Platform::Decimal playMoneyDiamondsAmount,
                                 ::Platform::Decimal playMoneyCoinsAmount,
                                 ::Platform::Decimal creditsBorrowed)
    : RealMoneyAmount(realMoneyAmount), RealMoneyCreditAmount(realMoneyCreditAmount),
      PlayMoneyDiamondsAmount(playMoneyDiamondsAmount), PlayMoneyCoinsAmount(playMoneyCoinsAmount),
      CreditsBorrowed(creditsBorrowed) {}

} // namespace TGDataAccess::Models

namespace TGDataAccess::Models {

JSON_DEFINE(Currency)
JSON_DEFINE(Balance)
JSON_DEFINE(AmountBreakdown)
JSON_DEFINE(Transaction)
JSON_DEFINE_COPIES(Transaction)

} // namespace TGDataAccess::Models
