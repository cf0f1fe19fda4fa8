#include "Core/Managers/Rewards/LocalFeaturePrize.h"

namespace VIDazedize::Managers::Rewards {

Currencies::CurrencyType LocalFeaturePrize::TypeAsCurrency() const noexcept {
    using Currencies::CurrencyType;
    switch (_type) {
    case FeaturePrizeType::Cash:
    case FeaturePrizeType::BonusCash:
        return CurrencyType::RealMoney;
    case FeaturePrizeType::Diamonds:
        return CurrencyType::PlayMoneyDiamonds;
    case FeaturePrizeType::Coins:
        return CurrencyType::PlayMoneyCoins;
    case FeaturePrizeType::TicketsMajor:
        return CurrencyType::TicketsMajor;
    case FeaturePrizeType::TicketsMinor:
        return CurrencyType::TicketsMinor;
    case FeaturePrizeType::PachinkoBallsSilver:
        return CurrencyType::PachinkoBallsSilver;
    case FeaturePrizeType::PachinkoBallsGold:
        return CurrencyType::PachinkoBallsGold;
    default:
        return CurrencyType::None;
    }
}

} // namespace VIDazedize::Managers::Rewards
