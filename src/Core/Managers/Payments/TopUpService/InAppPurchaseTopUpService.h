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

// Carries store purchases from the player's choice to confirmed store transactions: buys through the store
// listener, keeps the option in "PendingTopUpOption" until the purchase is settled, has the receipt
// validated by the backend, has it credited, and only then confirms that transaction at the store.
// Purchases the store delivers outside a purchase (left pending by an earlier run, a restore) go the same
// way. Main thread.
//
// Each purchase flow (a start, or a delivery) keeps its own record (option, receipt) and ends in exactly
// one report built from it; flows of different transactions run side by side, their validations too, and a
// transaction already being settled is not taken up a second time.
//
// The books (the in-app purchase manager's) credit the purchase and record its transaction as credited in
// the saved record, saved durably, before the credit returns: a paid purchase is never lost between the
// backend's acceptance and the store's confirmation, and one delivered again after a crash whose
// transaction is credited already is confirmed without a second credit. They also remember, durably and
// before it is sent, each transaction sent for validation: the backend's "already processed" answer counts
// as validated only for a transaction this install had sent before.
class InAppPurchaseTopUpService : public TopUpService,
                                  public std::enable_shared_from_this<InAppPurchaseTopUpService> {
public:
    using InAppPurchaseSettings =
        Settings::PaymentsSettingsBase::TopupSettingsBase::InAppPurchaseInternalSettingsBase;
    using OptionPtr = std::shared_ptr<TopUpOption>;
    using ReceiptPtr = std::shared_ptr<NativePurchaseReceipt>;

    // Each write is durable before it returns and throws when it could not be made so. Absent members: no
    // such books (every transaction counts as uncredited and as sent by this install).
    struct PurchaseBooks {
        std::function<void(const OptionPtr&, const ReceiptPtr&)> Credit;
        std::function<bool(const std::string& transactionId)> IsCredited;
        std::function<void(const std::string& transactionId)> RecordSubmitted;
        std::function<bool(const std::string& transactionId)> WasSubmitted;
    };

    // Validations in flight at once; one per transaction, so more than a store ever holds open.
    static constexpr int MaxParallelValidations = 32;
    static constexpr const char* PendingTopUpOptionTag = "PendingTopUpOption";

    explicit InAppPurchaseTopUpService(InAppPurchaseSettings settings,
                                       std::shared_ptr<IInAppDetailedStoreListener> listener = nullptr);

    void SetPurchaseBooks(PurchaseBooks books) { _books = std::move(books); }

    Platform::Task<> Initialize(std::vector<OptionPtr> topUpOptions,
                                std::optional<std::vector<std::string>> preloadedProductIds,
                                std::optional<std::set<std::string>> processedNonConsumableProductIds);
    std::optional<std::string> GetLocalizedPrice(const OptionPtr& topUpOption);
    bool HasBeenPurchased(const OptionPtr& topUpOption);
    void StartMakingTopUp(OptionPtr topUpOption) override;
    void CompleteTopUp(bool isSuccess, const std::string& purchaseID, const std::string& message) override;
    void OnProcessPurchaseComplete(ReceiptPtr purchaseReceipt);
    // Succeeds when the backend accepted the receipt: 2xx, or 409 with the duplicate text for a transaction
    // this install had sent before this request (each is recorded as sent before its request goes).
    Platform::Task<> ValidatePurchaseReceipt(OptionPtr topUpOption, ReceiptPtr purchaseReceipt);
    OptionPtr GetCachedTopUpOption(const std::string& productId) const;
    // The restore under its processing popup: it starts once the popup shows; while one is open, at once.
    void PrepareToRestorePurchases();
    void RestorePurchases();
    int RestorePurchaseProcessingPopupID() const noexcept { return _restorePurchaseProcessingPopupID; }
    const OptionPtr& PendingTopUpOption() const noexcept { return _pendingTopUpOption.Value(); }
    void Dispose() override;

private:
    // One purchase flow's own record.
    struct Flow {
        OptionPtr option;
        ReceiptPtr receipt;
        bool onStart = false; // a delivery outside a purchase started in this run
    };

    static Platform::Task<> StartMakingTopUpAsync(std::weak_ptr<InAppPurchaseTopUpService> weak,
                                                  OptionPtr option);
    static Platform::Task<> OnProcessPurchaseCompleteAsync(std::weak_ptr<InAppPurchaseTopUpService> weak,
                                                           ReceiptPtr receipt);
    // Validates, credits, confirms and clears the preference, then reports; or reports the step that failed.
    static Platform::Task<> SettleAsync(std::shared_ptr<InAppPurchaseTopUpService> self, Flow flow,
                                        std::string validationFailure, std::string confirmFailure);
    // Credit, confirm, clear the preference, in that order; throws with the step that failed.
    void Settle(const Flow& flow);
    void OnTopUpSuccess(const Flow& flow);
    void OnTopUpFailed(const Flow& flow, const std::string& message);
    void OnTopUpCanceled(const Flow& flow);
    bool IsStoreOption(const OptionPtr& option) const;
    void OnRestorePurchasesComplete(bool result);

    std::vector<OptionPtr> _cachedTopUpOptions;
    InAppPurchaseSettings _inAppPurchaseSettings;
    std::shared_ptr<IInAppDetailedStoreListener> _inAppDetailedStoreListener;
    EngineServicesWrapper _engineServicesWrapper;
    Managers::LocalSession::PersistentDataCache<OptionPtr> _pendingTopUpOption;
    PurchaseBooks _books;
    // Transactions a flow is settling now.
    std::set<std::string> _settling;
    int _restorePurchaseProcessingPopupID = -1;
};

} // namespace VIDazedize::Payments
