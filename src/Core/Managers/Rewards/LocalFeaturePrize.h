#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Decimal.h"
#include "TGDataAccess/Models/FeaturePrize.h"
#include "TGDataAccess/Models/FeaturePrizeType.h"

#include <tuple>

namespace VIDazedize::Managers::Rewards {

using TGDataAccess::Models::FeaturePrize;
using TGDataAccess::Models::FeaturePrizeType;

// The client's copy of a prize: an amount and the kind of prize, with the currency that pays it.
class LocalFeaturePrize {
public:
    LocalFeaturePrize() = default;
    explicit LocalFeaturePrize(const FeaturePrize& prize) : _value(prize.Value), _type(prize.Type) {}

    const Platform::Decimal& Value() const noexcept { return _value; }
    void SetValue(const Platform::Decimal& value) { _value = value; }
    FeaturePrizeType Type() const noexcept { return _type; }
    void SetType(FeaturePrizeType type) noexcept { _type = type; }

    // The currency the prize is paid in; None for prizes that are not a currency (chests, power-ups) and for
    // numbers the enumeration does not name.
    Currencies::CurrencyType TypeAsCurrency() const noexcept;

    // Written and read under the property names.
    static auto JsonFields() {
        return std::make_tuple(::Platform::JsonField("Value", &LocalFeaturePrize::_value),
                               ::Platform::JsonField("Type", &LocalFeaturePrize::_type));
    }

private:
    Platform::Decimal _value;
    FeaturePrizeType _type = FeaturePrizeType::BonusCash;
};

} // namespace VIDazedize::Managers::Rewards
