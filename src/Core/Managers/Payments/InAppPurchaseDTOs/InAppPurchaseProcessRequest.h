/*
 * Plain data mapped to JSON; the provider starts as InAppPurchase, while a platform nobody sets
 * goes out as None.
 */
#pragma once

#include "Core/Core/PlatformUtils.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpEnums.h"
#include "Platform/Json/JsonSerializer.h"

#include <string>

namespace VIDazedize::Payments {

// The body of the receipt-validation request.
struct InAppPurchaseProcessRequest {
    std::string TopUpSettingId;
    ::VIDazedize::Payments::TopUpProvider TopUpProvider =
        ::VIDazedize::Payments::TopUpProvider::InAppPurchase;
    std::string ExternalTransactionId;
    std::string PayloadJson;
    Core::PlatformEnums::Platform Platform = Core::PlatformEnums::Platform::None;
    bool IsTest = false;

    // A member left out of this list is not part of the JSON, so a new field has to be added here
    // too.
    JSON_FIELDS(InAppPurchaseProcessRequest, TopUpSettingId, TopUpProvider, ExternalTransactionId,
                PayloadJson, Platform, IsTest)
};

} // namespace VIDazedize::Payments
