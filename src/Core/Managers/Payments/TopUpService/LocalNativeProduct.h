/*
 * Pairs a store product id with its product type, which is Consumable when the default constructor
 * is used.
 */
#pragma once

#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpEnums.h"

#include <string>

namespace VIDazedize::Payments {

// A product to register with the store.
struct LocalNativeProduct {
    // Declared explicitly because the two-argument constructor suppresses the implicit one.
    LocalNativeProduct() = default;
    LocalNativeProduct(std::string id, ::VIDazedize::Payments::ProductType type)
        : Id(std::move(id)), ProductType(type) {}

    std::string Id;
    ::VIDazedize::Payments::ProductType ProductType = ::VIDazedize::Payments::ProductType::Consumable;
};

} // namespace VIDazedize::Payments
