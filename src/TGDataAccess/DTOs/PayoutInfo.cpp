/*
 * Keeps a withdrawal entry's concrete type through JSON. Writing goes through a virtual call, so
 * an entry held by a base pointer is written as its own type. Reading has to find the platform
 * first, because the object must be created as the right type before it can be filled.
 */
#include "TGDataAccess/DTOs/PayoutInfo.h"

namespace TGDataAccess::DTOs {

::Platform::JsonValue WithdrawalInfo::JsonWriteShared(::Platform::JsonDetail::Context& context) const {
    return Write(*this, context);
}

::Platform::JsonValue PaypalWithdrawalInfo::JsonWriteShared(::Platform::JsonDetail::Context& context) const {
    // Here *this is a PaypalWithdrawalInfo, so Email is written too; the base version would leave
    // it out.
    return Write(*this, context);
}

std::shared_ptr<WithdrawalInfo> WithdrawalInfo::JsonReadShared(const ::Platform::JsonValue& json,
                                                               ::Platform::JsonDetail::Context& context) {
    // The platform decides the type; the entry itself is then read as a whole, as any record is.
    auto platform = ::TGDataAccess::Models::PaymentPlatform{};
    // JSON that is not an object, or whose Platform is missing or null, leaves the zero value of
    // the enum.
    if (const auto* named = json.IsObject() ? json.Find("Platform") : nullptr; named && !named->IsNull()) {
        ::Platform::JsonDetail::Read(*named, platform, context);
    }
    if (platform == ::TGDataAccess::Models::PaymentPlatform::Paypal) {
        auto entry = ::Platform::JsonAccess::MakeShared<PaypalWithdrawalInfo>();
        Read(json, *entry, context);
        return entry;
    }
    auto entry = ::Platform::JsonAccess::MakeShared<WithdrawalInfo>();
    Read(json, *entry, context);
    return entry;
}

JSON_DEFINE(WithdrawalInfo)
JSON_DEFINE(PaypalWithdrawalInfo)
JSON_DEFINE(PayoutInfo)
JSON_DEFINE(PaypalPayoutResult)
JSON_DEFINE(UserWithdrawalData)
JSON_DEFINE(ValidationResult)
JSON_DEFINE(WithdrawalRequest)
JSON_DEFINE(PaypalWithdrawalRequest)
JSON_DEFINE(ExecutedPurchase)
JSON_DEFINE(PurchaseAnalyticsDto)

} // namespace TGDataAccess::DTOs
