/*
 * Holds an amount and its reason behind read-only accessors, while the JSON layer reaches the
 * private members as a friend.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Decimal.h"

#include <string>
#include <utility>

namespace TGDataAccess::DTOs {

// How much a user may withdraw and why, as an immutable pair.
class WithdrawalLimit {
public:
    // A reason left out becomes empty text, not null.
    explicit WithdrawalLimit(::Platform::Decimal amount, std::string reason = "")
        : _maxAmount(amount), _reason(std::move(reason)) {}

    const ::Platform::Decimal& MaxAmount() const { return _maxAmount; }
    const std::string& Reason() const { return _reason; }

    // Written by hand because the JSON names differ from the member names, as MaxAmount does from
    // _maxAmount.
    static auto JsonFields() {
        return std::make_tuple(::Platform::JsonField("MaxAmount", &WithdrawalLimit::_maxAmount),
                               ::Platform::JsonField("Reason", &WithdrawalLimit::_reason));
    }

private:
    friend struct ::Platform::JsonAccess;
    WithdrawalLimit() = default;

    ::Platform::Decimal _maxAmount;
    std::string _reason;
};

} // namespace TGDataAccess::DTOs
