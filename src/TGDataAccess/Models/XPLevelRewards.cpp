/*
 * Sorts a level reward by its Type into currency, chest or neither, and translates it into the
 * matching currency or chest name. Each predicate lists the same types as its conversion's switch,
 * so a new currency or chest type must be added in both places.
 */
#include "TGDataAccess/Models/XPLevelRewards.h"

namespace TGDataAccess::Models {

// Tickets count as neither currency nor chest: for TicketsMajor (31) both predicates return false.
bool XPLevelRewards::IsCurrency() const {
    return Type == XPLevelRewardsType::BonusCash || Type == XPLevelRewardsType::Diamonds ||
           Type == XPLevelRewardsType::Coins;
}

bool XPLevelRewards::IsChest() const {
    return Type == XPLevelRewardsType::ChestStandard || Type == XPLevelRewardsType::ChestMajor ||
           Type == XPLevelRewardsType::ChestGrand || Type == XPLevelRewardsType::ChestLuxury;
}

CurrencyType XPLevelRewards::TypeToCurrencyType() const {
    switch (Type) {
    case XPLevelRewardsType::BonusCash:
        return CurrencyType::RealMoney;
    case XPLevelRewardsType::Diamonds:
        return CurrencyType::PlayMoneyDiamonds;
    case XPLevelRewardsType::Coins:
        return CurrencyType::PlayMoneyCoins;
    // Chests and both ticket types end here, as does a number that has no enumerator.
    default:
        return CurrencyType::None;
    }
}

std::optional<std::string> XPLevelRewards::TypeToChestName() const {
    switch (Type) {
    case XPLevelRewardsType::ChestStandard:
        return "Standard";
    case XPLevelRewardsType::ChestMajor:
        return "Major";
    case XPLevelRewardsType::ChestGrand:
        return "Grand";
    case XPLevelRewardsType::ChestLuxury:
        return "Luxury";
    default:
        return std::nullopt;
    }
}

} // namespace TGDataAccess::Models

namespace TGDataAccess::Models {

JSON_DEFINE(XPLevelRewards)

} // namespace TGDataAccess::Models
