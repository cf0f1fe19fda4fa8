/*
 * Answers questions about one offer from its own fields: store product id, product kind, bonuses,
 * sort position and whether its amounts are acceptable. Bonuses come from two places, the single
 * Bonus pair and the optional Bonuses list, and the two bonus methods weigh them differently.
 * DropRefusedOptions has to run on a fetched list before sorting, because it removes the null
 * entries that a comparison through CompareTo would dereference.
 */
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Exceptions.h"

#include <fmt/format.h>

namespace VIDazedize::Payments {

std::optional<std::string> TopUpOption::InAppPurchaseId() const {
    switch (Core::PlatformUtils::CurrentPlatform()) {
    case Core::PlatformEnums::Platform::Android:
        // An empty ProductId still comes back as a value; only a missing model gives nullopt.
        return GoogleInAppPurchaseModel ? std::optional<std::string>(GoogleInAppPurchaseModel->ProductId)
                                        : std::nullopt;
    case Core::PlatformEnums::Platform::iOS:
        return AppleInAppPurchaseModel ? std::optional<std::string>(AppleInAppPurchaseModel->ProductId)
                                       : std::nullopt;
    default:
        Utils::CustomLogger::LogError(this, "InAppPurchaseModel not defined for TopUpOption " + Id);
        return std::nullopt;
    }
}

ProductType TopUpOption::GetProductType() const {
    // The member IAPType hides the enum of the same name, but before `::` the language looks up
    // only types and namespaces, so the case labels still reach the enum.
    switch (IAPType) {
    case IAPType::Consumable:
        return ProductType::Consumable;
    case IAPType::NonConsumable:
        return ProductType::NonConsumable;
    case IAPType::AutoRenewableSubscription:
    case IAPType::NonRenewableSubscription:
        return ProductType::Subscription;
    default:
        break;
    }
    throw ::Platform::InvalidOperationException(fmt::format(
        "Product type not found for ID {0}. IAP type: {1}", Id,
        ::Platform::JsonDetail::EnumName(::Platform::JsonDetail::EnumTable<::VIDazedize::Payments::IAPType>(),
                                         static_cast<long long>(IAPType))));
}

TopUpBonus TopUpOption::GetMainCurrencyBonus() const {
    const auto make = [](Platform::Decimal amount, CurrencyType type) {
        TopUpBonus bonus;
        bonus.BonusAmount = amount;
        bonus.BonusCurrencyType = type;
        return bonus;
    };
    // Returns a pointer into Bonuses and dereferences the optional unchecked, so it may be called
    // only inside the non-empty test below.
    const auto first = [this](CurrencyType type) -> const TopUpBonus* {
        for (const auto& bonus : *Bonuses) {
            if (bonus.BonusCurrencyType == type) {
                return &bonus;
            }
        }
        return nullptr;
    };
    if (Bonuses && !Bonuses->empty()) {
        if (TopUpProvider == TopUpProvider::InAppPurchase) {
            // The order of this list decides, not the order of Bonuses: with entries of 5 diamonds
            // and then 100 coins, the coins are returned. With neither currency present the result
            // is 0 coins.
            for (const auto type : {CurrencyType::PlayMoneyCoins, CurrencyType::PlayMoneyDiamonds}) {
                if (const auto* found = first(type)) {
                    return *found;
                }
            }
            return make(Platform::Decimal(), CurrencyType::PlayMoneyCoins);
        }
        // For other providers the list matters only when the single Bonus is zero; a non-zero
        // Bonus falls through to the last return.
        if (Bonus == Platform::Decimal()) {
            if (const auto* found = first(CurrencyType::RealMoney)) {
                return *found;
            }
            return make(Platform::Decimal(), CurrencyType::RealMoney);
        }
    }
    return make(Bonus, BonusCurrencyType);
}

Platform::Decimal TopUpOption::GetBonus(CurrencyType currency) const {
    Platform::Decimal amount = currency == BonusCurrencyType ? Bonus : Platform::Decimal();
    if (Bonuses) {
        for (const auto& bonus : *Bonuses) {
            if (bonus.BonusCurrencyType == currency) {
                // The first matching entry replaces the single Bonus and is not added to it: Bonus
                // 100 and an entry of 250 in the same currency give 250, not 350.
                return bonus.BonusAmount;
            }
        }
    }
    return amount;
}

std::string TopUpOption::InAppPurchaseSource() const {
    return TopUpProvider == TopUpProvider::InAppPurchase ? "InAppPurchase" : "Paypal";
}

int TopUpOption::CompareTo(const TopUpOption& other) const {
    if (!VisualLayout) {
        return other.VisualLayout ? -1 : 0;
    }
    if (!other.VisualLayout) {
        return 1;
    }
    const int a = VisualLayout->Index;
    const int b = other.VisualLayout->Index;
    // Compared rather than subtracted, so extreme Index values cannot overflow: 2 against 5 gives
    // -1.
    return a < b ? -1 : (a > b ? 1 : 0);
}

std::optional<std::string> TopUpOption::RefusedAmountKey() const {
    const Platform::Decimal zero;
    if (Amount < zero) {
        return "Amount";
    }
    if (Bonus < zero) {
        return "Bonus";
    }
    if (Bonuses) {
        for (std::size_t i = 0; i < Bonuses->size(); ++i) {
            if ((*Bonuses)[i].BonusAmount < zero) {
                // The index is zero-based, so a negative second entry yields
                // "Bonuses[1].BonusAmount". Zero amounts pass.
                return fmt::format("Bonuses[{0}].BonusAmount", i);
            }
        }
    }
    return std::nullopt;
}

void TopUpOption::DropRefusedOptions(std::vector<std::shared_ptr<TopUpOption>>& options) {
    std::erase_if(options, [](const std::shared_ptr<TopUpOption>& option) {
        if (!option) {
            return true;
        }
        const auto key = option->RefusedAmountKey();
        if (key) {
            Utils::CustomLogger::LogError(
                typeid(TopUpOption),
                fmt::format("Top-up option {0} refused: {1} is negative", option->Id, *key));
        }
        return key.has_value();
    });
}

} // namespace VIDazedize::Payments
