/*
 * Derives the currency that pays a prize from its stored kind, using the shared lookup.
 */
#include "Core/Managers/Rewards/LocalFeaturePrize.h"

#include "Core/TalvirUtils/Extensions.h"

namespace VIDazedize::Managers::Rewards {

Currencies::CurrencyType LocalFeaturePrize::TypeAsCurrency() const noexcept {
    return Utils::Extensions::GetCurrencyType(_type);
}

} // namespace VIDazedize::Managers::Rewards
