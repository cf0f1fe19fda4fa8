#pragma once

#include "Core/Managers/Currency/CurrencyType.h"

#include <string>

namespace VIDazedize::Managers::Currencies {

// The member's name, as logs and analytics write it; a value outside the enumeration gives its number.
inline std::string CurrencyName(CurrencyType type) {
    return Platform::JsonDetail::EnumName(Platform::JsonDetail::EnumTable<CurrencyType>(),
                                          static_cast<long long>(type));
}

} // namespace VIDazedize::Managers::Currencies
