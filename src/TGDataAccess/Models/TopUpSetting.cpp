/*
 * Implements the date checks of chain offers and the constructors of the store records, and
 * supplies their JSON code. Both checks read the clock only as a fallback for a missing time.
 * Callers that need the two answers to agree should pass the same time to both.
 */
#include "TGDataAccess/Models/TopUpSetting.h"

namespace TGDataAccess::Models {

TopUpBonus::TopUpBonus(::Platform::Decimal bonusAmount, CurrencyType bonusCurrencyType,
                       std::string bonusChestName)
    : BonusAmount(bonusAmount), BonusCurrencyType(bonusCurrencyType),
      BonusChestName(std::move(bonusChestName)) {}

bool ChainOffer::IsActive(std::optional<::Platform::DateTime> dateTime) const {
    // Taken once, so both bounds are tested against the same instant.
    const auto t = dateTime.value_or(::Platform::DateTime::UtcNow());
    return StartDate <= t && t < EndDate;
}

bool ChainOffer::HasEnded(std::optional<::Platform::DateTime> dateTime) const {
    // At exactly EndDate this is true and IsActive is false.
    return EndDate <= dateTime.value_or(::Platform::DateTime::UtcNow());
}

ChainOfferTracker::ChainOfferTracker(std::string userId, std::string chainOfferId,
                                     std::optional<std::vector<std::string>> transactionIds,
                                     std::string topUpSettingId)
    : UserId(std::move(userId)), ChainOfferId(std::move(chainOfferId)),
      TransactionIds(std::move(transactionIds)), TopUpSettingId(std::move(topUpSettingId)) {}

} // namespace TGDataAccess::Models

namespace TGDataAccess::Models {

JSON_DEFINE(TopUpBonus)
JSON_DEFINE(AppleInAppPurchaseModel)
JSON_DEFINE(GoogleInAppPurchaseModel)
JSON_DEFINE(TopUpSetting)
JSON_DEFINE_COPIES(TopUpSetting)
JSON_DEFINE(ChainOffer)
JSON_DEFINE(ChainOfferTracker)

} // namespace TGDataAccess::Models
