#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace VIDazedize::Payments {

// A store purchase that failed, with the store's reason.
class PurchaseFailedException : public std::runtime_error {
public:
    enum class PurchaseFailureReason : int {
        PurchasingUnavailable = 0,
        ExistingPurchasePending = 1,
        ProductUnavailable = 2,
        SignatureInvalid = 3,
        UserCancelled = 4,
        PaymentDeclined = 5,
        DuplicateTransaction = 6,
        Unknown = 7,
    };

    // The reason by its name, ignoring case; an empty or unknown name is Unknown.
    PurchaseFailedException(std::string_view failureReason, const std::string& message);

    PurchaseFailureReason FailureReason() const noexcept { return _failureReason; }
    const std::string& Message() const noexcept { return _message; }

    static std::string ReasonName(PurchaseFailureReason reason);
    static PurchaseFailureReason ParseReason(std::string_view name);
    // The player-facing text of the reason; empty for Unknown.
    static std::string GetVisiblePurchaseFailureReason(PurchaseFailureReason reason);
    std::string GetVisiblePurchaseFailureReason() const {
        return GetVisiblePurchaseFailureReason(_failureReason);
    }

private:
    PurchaseFailureReason _failureReason;
    std::string _message;
};

} // namespace VIDazedize::Payments
