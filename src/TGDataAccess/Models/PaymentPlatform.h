#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models {

// The outside payment platform of a purchase, payment method or withdrawal.
enum class PaymentPlatform : int {
    None = 0,
    Paypal = 1,
    BrainTree = 2,
    Stripe = 3,
    AppleStore = 4,
    GoogleStore = 5,
};
JSON_ENUM(PaymentPlatform, None, Paypal, BrainTree, Stripe, AppleStore, GoogleStore)

} // namespace TGDataAccess::Models
