#pragma once

#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpEnums.h"
#include "Platform/Runtime/Object.h"

#include <string>
#include <string_view>

namespace VIDazedize::Payments {

// The store's receipt of one purchase. Secret: never logged, nor any part of it but a hash of its id.
class NativePurchaseReceipt : public Platform::Object {
public:
    std::string ProductID;
    AppStore Store = AppStore::NotSpecified;
    std::string TransactionID;
    std::string Payload;
    ::VIDazedize::Payments::ProductType ProductType = ::VIDazedize::Payments::ProductType::Consumable;

    // Reads "Store" (the store's name), "TransactionID" and "Payload" of the receipt text. Throws
    // ArgumentException, naming no part of the text, when it is not a JSON object with those texts.
    static NativePurchaseReceipt FromReceiptText(std::string_view receipt);
};

} // namespace VIDazedize::Payments
