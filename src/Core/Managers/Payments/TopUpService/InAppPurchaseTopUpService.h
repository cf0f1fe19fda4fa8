#pragma once

#include "Core/Managers/LocalSession/PersistentDataCache.h"
#include "Core/Managers/Payments/TopUpService/EngineServicesWrapper.h"
#include "Core/Managers/Payments/TopUpService/IInAppDetailedStoreListener.h"
#include "Core/Managers/Payments/TopUpService/TopUpService.h"
#include "Core/Settings/PaymentsSettingsBase.h"
#include "Platform/Tasks/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace VIDazedize::Payments {

// Carries one store purchase from the player's choice to a confirmed store transaction: buys through the
// store listener, keeps the option in "PendingTopUpOption" until the purchase is settled, has the receipt
// validated by the backend, has it credited, and only then confirms it at the store. Purchases the store
// delivers outside a purchase (left pending by an earlier run, a restore) go the same way. Main thread.
//
// The credit hook (the in-app purchase manager's) raises the balances and records the transaction as
// credited in the saved record, saved durably, before it returns: a paid purchase is never lost between
// the backend's acceptance and the store's confirmation, and one delivered again after a crash whose
// transaction is credited already is confirmed without a second credit.
class InAppPurchaseTopUpService : public TopUpService,
                                  public std::enable_shared_from_this<InAppPurchaseTopUpService> {
public:
    using InAppPurchaseSettings =
        Settings::PaymentsSettingsBase::TopupSettingsBase::InAppPurchaseInternalSettingsBase;
    using OptionPtr = std::shared_ptr<TopUpOption>;
    using ReceiptPtr = std::shared_ptr<NativePurchaseReceipt>;
    // Credits the purchase and saves durably; throws when it could not.
    using CreditPurchase = std::function<void(const OptionPtr&, const ReceiptPtr&)>;
    using IsCredited = std::function<bool(const std::string& transactionId)>;

    static constexpr const char* PendingTopUpOptionTag = "PendingTopUpOption";

    explicit InAppPurchaseTopUpService(InAppPurchaseSettings settings,
                                       std::shared_ptr<IInAppDetailedStoreListener> listener = nullptr);

    void SetCreditPurchase(CreditPurchase credit, IsCredited isCredited) {
        _creditPurchase = std::move(credit);
        _isCredited = std::move(isCredited);
    }

    Platform::Task<> Initialize(std::vector<OptionPtr> topUpOptions,
                                std::optional<std::vector<std::string>> preloadedProductIds,
                                std::optional<std::set<std::string>> processedNonConsumableProductIds);
    std::optional<std::string> GetLocalizedPrice(const OptionPtr& topUpOption);
    bool HasBeenPurchased(const OptionPtr& topUpOption);
    void StartMakingTopUp(OptionPtr topUpOption) override;
    void CompleteTopUp(bool isSuccess, const std::string& purchaseID, const std::string& message) override;
    void OnProcessPurchaseComplete(ReceiptPtr purchaseReceipt);
    // Succeeds when the backend accepted the receipt (2xx, or 409 with the duplicate text).
    Platform::Task<> ValidatePurchaseReceipt(OptionPtr topUpOption, ReceiptPtr purchaseReceipt);
    OptionPtr GetCachedTopUpOption(const std::string& productId) const;
    // The restore under its processing popup: it starts once the popup shows; while one is open, at once.
    void PrepareToRestorePurchases();
    void RestorePurchases();
    int RestorePurchaseProcessingPopupID() const noexcept { return _restorePurchaseProcessingPopupID; }
    const OptionPtr& PendingTopUpOption() const noexcept { return _pendingTopUpOption.Value(); }
    void Dispose() override;

private:
    static Platform::Task<> StartMakingTopUpAsync(std::weak_ptr<InAppPurchaseTopUpService> weak,
                                                  OptionPtr option);
    static Platform::Task<> OnProcessPurchaseCompleteAsync(std::weak_ptr<InAppPurchaseTopUpService> weak,
                                                           ReceiptPtr receipt);
    // Credit, confirm, clear the preference, in that order; throws with the step that failed.
    void Settle(const OptionPtr& option, const ReceiptPtr& receipt, bool& confirmFailed);
    // Settles, or logs the failed step and reports the purchase failed with failureText; false then.
    bool SettleOrReport(const OptionPtr& option, const ReceiptPtr& receipt, const std::string& productId,
                        const std::string& failureText);
    void OnTopUpSuccess(bool isProductPurchasedOnStart, ReceiptPtr purchaseReceipt);
    void OnTopUpFailed(const std::string& message);
    void OnTopUpCanceled();
    bool IsStoreOption(const OptionPtr& option) const;
    void OnRestorePurchasesComplete(bool result);

    std::vector<OptionPtr> _cachedTopUpOptions;
    InAppPurchaseSettings _inAppPurchaseSettings;
    std::shared_ptr<IInAppDetailedStoreListener> _inAppDetailedStoreListener;
    EngineServicesWrapper _engineServicesWrapper;
    Managers::LocalSession::PersistentDataCache<OptionPtr> _pendingTopUpOption;
    CreditPurchase _creditPurchase;
    IsCredited _isCredited;
    int _restorePurchaseProcessingPopupID = -1;
};

} // namespace VIDazedize::Payments
