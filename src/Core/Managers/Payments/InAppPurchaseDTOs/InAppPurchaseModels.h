#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <string>

namespace VIDazedize::Payments {

// The App Store product of an offer; ProductId is what the store sells.
struct AppleInAppPurchaseModel {
    std::string ProductId;
    std::string AppleId;
    std::string ReferenceName;

    JSON_FIELDS(AppleInAppPurchaseModel, ProductId, AppleId, ReferenceName)
};

// The Google Play product of an offer.
struct GoogleInAppPurchaseModel {
    std::string ProductId;
    std::string GoogleId;
    std::string ReferenceName;

    JSON_FIELDS(GoogleInAppPurchaseModel, ProductId, GoogleId, ReferenceName)
};

} // namespace VIDazedize::Payments
