#pragma once

#include "Core/Core/PlatformUtils.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/IAPFeatureUnlock.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/InAppPurchaseModels.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpEnums.h"
#include "Core/Payments/TopUpBonus.h"
#include "Core/Payments/VisualLayout.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Object.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VIDazedize::Payments {

// One purchasable offer as the backend serves it. Also kept whole, as JSON, while its purchase is pending.
class TopUpOption : public Platform::Object {
public:
    using CurrencyType = Managers::Currencies::CurrencyType;

    std::string Id;
    ::VIDazedize::Payments::TopUpType TopUpType = ::VIDazedize::Payments::TopUpType::None;
    ::VIDazedize::Payments::TopUpLabel TopUpLabel = ::VIDazedize::Payments::TopUpLabel::None;
    ::VIDazedize::Payments::IAPType IAPType = ::VIDazedize::Payments::IAPType::Consumable;
    ::VIDazedize::Payments::TopUpProvider TopUpProvider = ::VIDazedize::Payments::TopUpProvider::TalvirGames;
    Platform::Decimal Amount;
    CurrencyType AmountCurrency = CurrencyType::None;
    std::string CurrecnyISO;
    Platform::Decimal Bonus;
    CurrencyType BonusCurrencyType = CurrencyType::None;
    // Absent and empty grant the same: nothing.
    std::optional<std::vector<TopUpBonus>> Bonuses;
    bool IsActive = false;
    Core::PlatformEnums::Platform Platform = Core::PlatformEnums::Platform::Both;
    int SchemeVer = 0;
    ::Platform::DateTime Created;
    ::Platform::DateTime LastUpdated;
    bool IsDeleted = false;
    std::optional<std::vector<std::optional<IAPFeatureUnlock>>> FeatureUnlock;
    std::optional<::VIDazedize::Payments::VisualLayout> VisualLayout;
    std::optional<::VIDazedize::Payments::AppleInAppPurchaseModel> AppleInAppPurchaseModel;
    std::optional<::VIDazedize::Payments::GoogleInAppPurchaseModel> GoogleInAppPurchaseModel;

    // The store product id of the running platform's model; none without that model.
    std::optional<std::string> InAppPurchaseId() const;
    // The store's kind of this product; throws InvalidOperationException for an Exchange option.
    ProductType GetProductType() const;
    // The bonus analytics report as the offer's main one.
    TopUpBonus GetMainCurrencyBonus() const;
    // What the offer grants of the currency: the single Bonus, unless a Bonuses entry names it.
    Platform::Decimal GetBonus(CurrencyType currency) const;
    std::string InAppPurchaseSource() const;
    // -1, 0 or 1 by the layout's Index; no layout sorts first.
    int CompareTo(const TopUpOption& other) const;
    // The key of the first amount that would move a balance the wrong way (a negative `Amount`, `Bonus`
    // or bonus entry); none when the option can be sold.
    std::optional<std::string> RefusedAmountKey() const;
    // Drops absent options and, each with a log line naming its key, those with a refused amount.
    static void DropRefusedOptions(std::vector<std::shared_ptr<TopUpOption>>& options);

    static auto JsonFields() {
        using T = TopUpOption;
        return std::make_tuple(
            ::Platform::JsonField("Id", &T::Id), ::Platform::JsonField("TopUpType", &T::TopUpType),
            ::Platform::JsonField("TopUpLabel", &T::TopUpLabel),
            ::Platform::JsonField("IAPType", &T::IAPType),
            ::Platform::JsonField("TopUpProvider", &T::TopUpProvider),
            ::Platform::JsonField("Amount", &T::Amount),
            ::Platform::JsonField("AmountCurrency", &T::AmountCurrency),
            ::Platform::JsonField("CurrecnyISO", &T::CurrecnyISO), ::Platform::JsonField("Bonus", &T::Bonus),
            ::Platform::JsonField("BonusCurrencyType", &T::BonusCurrencyType),
            ::Platform::JsonField("Bonuses", &T::Bonuses), ::Platform::JsonField("IsActive", &T::IsActive),
            ::Platform::JsonField("Platform", &T::Platform),
            ::Platform::JsonField("SchemeVer", &T::SchemeVer), ::Platform::JsonField("Created", &T::Created),
            ::Platform::JsonField("LastUpdated", &T::LastUpdated),
            ::Platform::JsonField("IsDeleted", &T::IsDeleted),
            ::Platform::JsonField("FeatureUnlock", &T::FeatureUnlock),
            ::Platform::JsonField("VisualLayout", &T::VisualLayout),
            ::Platform::JsonField("AppleInAppPurchaseModel", &T::AppleInAppPurchaseModel),
            ::Platform::JsonField("GoogleInAppPurchaseModel", &T::GoogleInAppPurchaseModel));
    }
};

} // namespace VIDazedize::Payments
