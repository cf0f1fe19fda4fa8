/*
 * Maps store failure names to reasons and back, and reasons to player-facing text. One table
 * serves both directions of the name mapping, so parsing and printing agree, and anything it does
 * not hold ends as Unknown.
 */
#include "Core/Managers/Payments/TopUpService/PurchaseFailedException.h"
#include "Platform/Runtime/Text.h"

#include <array>
#include <cctype>
#include <utility>

namespace VIDazedize::Payments {

namespace {

using Reason = PurchaseFailedException::PurchaseFailureReason;

// The size is fixed at 8, one entry for each enumerator; a new reason needs an entry here and a
// larger size, or it parses and prints as Unknown.
constexpr std::array<std::pair<Reason, const char*>, 8> Names = {{
    {Reason::PurchasingUnavailable, "PurchasingUnavailable"},
    {Reason::ExistingPurchasePending, "ExistingPurchasePending"},
    {Reason::ProductUnavailable, "ProductUnavailable"},
    {Reason::SignatureInvalid, "SignatureInvalid"},
    {Reason::UserCancelled, "UserCancelled"},
    {Reason::PaymentDeclined, "PaymentDeclined"},
    {Reason::DuplicateTransaction, "DuplicateTransaction"},
    {Reason::Unknown, "Unknown"},
}};

Reason Parse(std::string_view name) {
    for (const auto& [reason, text] : Names) {
        if (Platform::Text::EqualsIgnoreCase(name, text)) {
            return reason;
        }
    }
    return Reason::Unknown;
}

} // namespace

// The name is parsed for the base class as well as for the member, because the base is built
// before _failureReason exists. what() therefore shows the table's spelling: "usercancelled" is
// reported as "UserCancelled".
PurchaseFailedException::PurchaseFailedException(std::string_view failureReason, const std::string& message)
    : std::runtime_error("PurchaseFailedException. FailureReason: " + ReasonName(Parse(failureReason)) +
                         ". Message: " + message),
      _failureReason(Parse(failureReason)), _message(message) {}

PurchaseFailedException::PurchaseFailureReason PurchaseFailedException::ParseReason(std::string_view name) {
    return Parse(name);
}

std::string PurchaseFailedException::ReasonName(PurchaseFailureReason reason) {
    for (const auto& [value, text] : Names) {
        if (value == reason) {
            return text;
        }
    }
    return "Unknown";
}

std::string PurchaseFailedException::GetVisiblePurchaseFailureReason(PurchaseFailureReason reason) {
    switch (reason) {
    case Reason::PurchasingUnavailable:
        return "Purchasing may be disabled in security settings.";
    case Reason::ExistingPurchasePending:
        return "Another purchase is already in progress.";
    case Reason::ProductUnavailable:
        return "The product was reported unavailable.";
    case Reason::SignatureInvalid:
        return "Product validation failed.";
    case Reason::UserCancelled:
        return "Product purchase canceled.";
    case Reason::PaymentDeclined:
        return "Payment declined.";
    case Reason::DuplicateTransaction:
        return "Duplicate transaction detected.";
    // Unknown shares the empty result below with values outside the enum, so callers must be ready
    // for a reason without text.
    case Reason::Unknown:
        break;
    }
    return "";
}

} // namespace VIDazedize::Payments
