#pragma once

#include "Core/Managers/Payments/TopUpService/LocalNativeProduct.h"
#include "Core/Managers/Payments/TopUpService/NativePurchaseReceipt.h"
#include "Platform/Tasks/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace VIDazedize::Payments {

// What the purchase service needs of the store: one purchase at a time, each kept pending until confirmed.
// The delivery callback is the last initialising service's: every start-up (a restart's too) binds its own,
// and a delivery that finds none waits, still pending at the store, for the next one.
class IInAppDetailedStoreListener {
public:
    using ProcessPurchaseComplete = std::function<void(std::shared_ptr<NativePurchaseReceipt>)>;

    virtual ~IInAppDetailedStoreListener() = default;
    virtual Platform::Task<> Initialize(std::optional<std::vector<LocalNativeProduct>> preloadNativeProducts,
                                        std::optional<std::vector<LocalNativeProduct>> localNativeProducts,
                                        std::optional<std::set<std::string>> processedNonConsumableProductIds,
                                        ProcessPurchaseComplete processPurchaseComplete) = 0;
    virtual std::string TryGetLocalizedPrice(const std::string& productId) = 0;
    virtual bool HasBeenPurchased(const std::string& productId) = 0;
    // Fails with PurchaseFailedException ExistingPurchasePending while another purchase is in progress.
    virtual Platform::Task<std::shared_ptr<NativePurchaseReceipt>>
    BuyProduct(std::string productId, float buyProductTimeoutSeconds) = 0;
    // Finishes exactly the receipt's transaction at the store.
    virtual void ConfirmPendingPurchase(const std::shared_ptr<NativePurchaseReceipt>& purchaseReceipt) = 0;
    virtual void RestorePurchases(std::function<void(bool)> callback) = 0;
    // Drops the delivery callback this instance bound (its service is going); another's stays.
    virtual void DetachProcessPurchaseComplete() = 0;
};

} // namespace VIDazedize::Payments
