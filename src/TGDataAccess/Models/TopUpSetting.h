/*
 * Describes what the store sells and how a user moves through a chain of offers. A TopUpSetting is
 * one product, with its price, bonuses and the ids under which the Apple and Google stores know
 * it. A ChainOffer refers to products by id instead of holding them, and a ChainOfferTracker
 * refers to the offer by id in turn, so whoever uses them must look the records up. Apart from the
 * offer's two date checks, the types are plain data for JSON.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/NullableRecord.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/NullableString.h"
#include "TGDataAccess/Models/BaseModel.h"
#include "TGDataAccess/Models/CurrencyType.h"
#include "TGDataAccess/Models/Platform.h"
#include "TGDataAccess/Models/Tuple.h"
#include "TGDataAccess/Models/VisualLayout.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models {

// The numbers are written out so that reordering the members cannot change them. TopUpSetting
// starts at Shop, not at the zero value None.
enum class TopUpType : int {
    None = 0,
    Shop = 1,
    Offer = 2,
    ChainOffer = 3,
    InGameShop = 4,
};
// Repeats the members by name, so a member added to the enum has to be added here as well.
JSON_ENUM(TopUpType, None, Shop, Offer, ChainOffer, InGameShop)

enum class TopUpLabel : int {
    None = 0,
    MostPopular = 1,
    BestValue = 2,
    LimitedTime = 3,
};
JSON_ENUM(TopUpLabel, None, MostPopular, BestValue, LimitedTime)

enum class TopUpProvider : int {
    TalvirGames = 0,
    InAppPurchase = 1,
};
JSON_ENUM(TopUpProvider, TalvirGames, InAppPurchase)

enum class IAPType : int {
    Consumable = 0,
    NonConsumable = 1,
    AutoRenewableSubscrition = 2,
    NonRenewableSubscrition = 3,
    Exchange = 4,
};
JSON_ENUM(IAPType, Consumable, NonConsumable, AutoRenewableSubscrition, NonRenewableSubscrition, Exchange)

struct TopUpBonus {
    ::Platform::Decimal BonusAmount;
    ::TGDataAccess::Models::CurrencyType BonusCurrencyType{};
    ::Platform::NullableString BonusChestName;

    // Must be declared, because the constructor below suppresses the implicit one.
    TopUpBonus() = default;
    TopUpBonus(::Platform::Decimal bonusAmount, CurrencyType bonusCurrencyType,
               std::string bonusChestName = {});

    JSON_RECORD(TopUpBonus, BonusAmount, BonusCurrencyType, BonusChestName)
};

// Has the same shape as the Google record below, except for the store's own id field.
struct AppleInAppPurchaseModel {
    ::Platform::NullableString ProductId;
    ::Platform::NullableString AppleId;
    ::Platform::NullableString ReferenceName;

    JSON_RECORD(AppleInAppPurchaseModel, ProductId, AppleId, ReferenceName)
};

struct GoogleInAppPurchaseModel {
    ::Platform::NullableString ProductId;
    ::Platform::NullableString GoogleId;
    ::Platform::NullableString ReferenceName;

    JSON_RECORD(GoogleInAppPurchaseModel, ProductId, GoogleId, ReferenceName)
};

// One product of the store as the backend keeps it.
struct TopUpSetting : ::TGDataAccess::Models::BaseModel {
    ::Platform::NullableString Id;
    ::TGDataAccess::Models::TopUpType TopUpType = ::TGDataAccess::Models::TopUpType::Shop;
    ::TGDataAccess::Models::TopUpLabel TopUpLabel = ::TGDataAccess::Models::TopUpLabel::None;
    ::TGDataAccess::Models::TopUpProvider TopUpProvider = ::TGDataAccess::Models::TopUpProvider::TalvirGames;
    ::Platform::Decimal Amount;
    ::Platform::NullableString CurrecnyISO = "USD";
    // Absent means that no in-game currency is given at all, which is distinct from holding a
    // CurrencyType value.
    std::optional<::TGDataAccess::Models::CurrencyType> AmountCurrency;
    // No list and an empty list are distinct states, so test for presence before reading the
    // entries.
    std::optional<std::vector<::TGDataAccess::Models::TopUpBonus>> Bonuses;
    std::optional<std::vector<::TGDataAccess::Models::Tuple<std::string, std::string>>> FeatureUnlock;
    bool IsActive = true;
    ::TGDataAccess::Models::Platform Platform = ::TGDataAccess::Models::Platform::Both;
    ::Platform::NullableString Title;
    ::TGDataAccess::Models::IAPType IAPType = ::TGDataAccess::Models::IAPType::Consumable;
    int PeriodInDays = 0;
    ::Platform::NullableRecord<::TGDataAccess::Models::VisualLayout> VisualLayout;
    ::Platform::NullableRecord<::TGDataAccess::Models::AppleInAppPurchaseModel> AppleInAppPurchaseModel;
    ::Platform::NullableRecord<::TGDataAccess::Models::GoogleInAppPurchaseModel> GoogleInAppPurchaseModel;

    // Goes with JSON_DEFINE_COPIES in the source file; the two have to be kept or removed
    // together.
    JSON_COPIES(TopUpSetting)

    JSON_RECORD_DERIVED(TopUpSetting, ::TGDataAccess::Models::BaseModel, Id, TopUpType, TopUpLabel,
                        TopUpProvider, Amount, CurrecnyISO, AmountCurrency, Bonuses, FeatureUnlock, IsActive,
                        Platform, Title, IAPType, PeriodInDays, VisualLayout, AppleInAppPurchaseModel,
                        GoogleInAppPurchaseModel)
};

// A timed sequence of products, by their ids.
struct ChainOffer : ::TGDataAccess::Models::BaseModel {
    ::Platform::NullableString Id;
    ::Platform::NullableString Title;
    // Neither IsActive nor HasEnded looks at this flag, so a test offer counts as active inside
    // its dates like any other.
    bool IsTest = false;
    ::Platform::DateTime StartDate;
    ::Platform::DateTime EndDate;
    // Holds ids only, in sequence order. Nothing here checks that a product with such an id
    // exists.
    std::vector<std::string> TopUpSettingsIds;

    // Start inclusive, end exclusive; at the current UTC time unless a time is given.
    bool IsActive(std::optional<::Platform::DateTime> dateTime = std::nullopt) const;
    // True from EndDate onwards. An offer that has not started yet is neither active nor ended, so
    // this is not the opposite of IsActive.
    bool HasEnded(std::optional<::Platform::DateTime> dateTime = std::nullopt) const;

    // IsActive is missing from the list because here it is worked out from the dates; in
    // TopUpSetting it is a stored field.
    JSON_RECORD_DERIVED(ChainOffer, ::TGDataAccess::Models::BaseModel, Id, Title, IsTest, StartDate, EndDate,
                        TopUpSettingsIds)
};

// A user's progress through one chain offer. Built only from its four values.
struct ChainOfferTracker : ::TGDataAccess::Models::BaseModel {
    ::Platform::NullableString UserId;
    ::Platform::NullableString ChainOfferId;
    // Absent when no list was given, which is not the same as an empty one.
    std::optional<std::vector<std::string>> TransactionIds;
    ::Platform::NullableString TopUpSettingId;

    ChainOfferTracker(std::string userId, std::string chainOfferId,
                      std::optional<std::vector<std::string>> transactionIds, std::string topUpSettingId);

private:
    // Lets the JSON reader use the private default constructor, which other code cannot call.
    friend struct ::Platform::JsonAccess;
    ChainOfferTracker() = default;

public:
    // Stands after a return to public so that what the macro declares does not become private.
    JSON_RECORD_DERIVED(ChainOfferTracker, ::TGDataAccess::Models::BaseModel, UserId, ChainOfferId,
                        TransactionIds, TopUpSettingId)
};

} // namespace TGDataAccess::Models
