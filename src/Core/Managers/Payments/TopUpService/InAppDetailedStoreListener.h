#pragma once

#include "Core/Managers/Payments/TopUpService/IInAppDetailedStoreListener.h"
#include "Platform/Sdk/Store.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace VIDazedize::Payments {

// The only code that talks to the store. All state is class-wide: one store connection per process,
// whichever instance is used. Main thread only.
//
// A delivery is finished at the store only once the game has confirmed its transaction or the listener
// knows it needs nothing (an already processed non-consumable). One it cannot read, of another product
// while a purchase runs, or met while no service is bound stays pending at the store; the other product
// goes to the delivery callback once the running purchase has ended, a held one once a service binds, an
// unreadable one is logged without its text and comes again at the next start. One purchase at a time: a
// buy while another runs is refused, never put in its place.
class InAppDetailedStoreListener : public IInAppDetailedStoreListener,
                                   public Platform::StoreListener,
                                   public std::enable_shared_from_this<InAppDetailedStoreListener> {
public:
    static constexpr const char* DebugLogPrefix = "[InAppDetailedStoreListener]";
    static constexpr int NumberOfInitializeAttempts = 3;

    class InitializeFailedException : public std::runtime_error {
    public:
        InitializeFailedException(Platform::StoreInitializationFailureReason reason,
                                  std::string failureMessage);
        Platform::StoreInitializationFailureReason Reason;
        std::string FailureMessage;
    };

    static bool IsInitialized();

    Platform::Task<> Initialize(std::optional<std::vector<LocalNativeProduct>> preloadNativeProducts,
                                std::optional<std::vector<LocalNativeProduct>> localNativeProducts,
                                std::optional<std::set<std::string>> processedNonConsumableProductIds,
                                ProcessPurchaseComplete processPurchaseComplete) override;
    std::string TryGetLocalizedPrice(const std::string& productId) override;
    bool HasBeenPurchased(const std::string& productId) override;
    Platform::Task<std::shared_ptr<NativePurchaseReceipt>>
    BuyProduct(std::string productId, float buyProductTimeoutSeconds) override;
    void ConfirmPendingPurchase(const std::shared_ptr<NativePurchaseReceipt>& purchaseReceipt) override;
    void RestorePurchases(std::function<void(bool)> callback) override;
    void DetachProcessPurchaseComplete() override;

    // --- the store's callbacks
    void OnInitialized() override;
    void OnInitializeFailed(Platform::StoreInitializationFailureReason reason,
                            const std::string& message) override;
    Platform::StoreProcessingResult ProcessPurchase(const Platform::StoreProduct& product) override;
    void OnPurchaseFailed(const Platform::StoreProduct& product,
                          const Platform::StorePurchaseFailureDescription& failure) override;

    // Forgets the class-wide state (the store connection too).
    static void ResetForTests();
    static int FetchingAdditionalProductsCount();

private:
    Platform::Task<> InnerInitializeEnginePurchasing();
    void FetchAdditionalProducts();
    void FailBuy(const std::string& reason, const std::string& message);
    void HandToDeliveryPath(std::shared_ptr<NativePurchaseReceipt> receipt);
    // Deliveries held back while a purchase ran, now handed on.
    void ReleaseDeferredDeliveries();
};

} // namespace VIDazedize::Payments
