#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/ServiceTopUpDTOs.h"
#include "Core/Settings/PaymentsSettingsBase.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VIDazedize::Managers::Authentication {
class User;
}

namespace VIDazedize::Payments {
class IInAppDetailedStoreListener;
class InAppPurchaseTopUpService;
class NativePurchaseReceipt;
} // namespace VIDazedize::Payments

namespace VIDazedize::Managers::Payments {

using ::VIDazedize::Payments::TopUpOption;

// The entry point for real-money purchases: loads the backend's top-up options at start-up, answers the
// shop's questions over the bus, starts a purchase under the processing popup and, when the purchase
// service reports, sends the shop analytics, announces the outcome and shows the success or error popup.
//
// A purchase the backend accepted is credited before the store hears that it is finished: the bonuses are
// raised, the transaction id is recorded as credited (and a non-consumable remembered), the features it
// unlocks are recorded as owed, all in the saved user record, and that record is written to disk at once.
// A purchase delivered again whose transaction is recorded is finished at the store without a second
// credit. An owed feature is sent ("Payments.TopUp.Trigger_FeatureUnlocked") right after the credit and
// again at every start until its owner has saved it in the record, where it then stops being owed.
// The processing popup stays while any purchase started here runs. Main thread only.
class InAppPurchaseManager : public BaseManager {
public:
    enum class PaymentType { InAppPurchase = 0 };

    static constexpr const char* PopupContextNames = "Payments";
    static constexpr const char* LocationCheckTimeStampID = "LocationCheckTimeStamp";
    static constexpr int ProcessingPopupPriority = 75;
    static constexpr int ErrorPopupPriority = 100;

    // Writes the saved user record to disk before returning; false when it could not.
    using SaveRecordNow = std::function<bool()>;

    // `listener`: the store listener the purchase service uses (the real one when absent).
    explicit InAppPurchaseManager(
        SaveRecordNow saveRecordNow = {},
        std::shared_ptr<::VIDazedize::Payments::IInAppDetailedStoreListener> listener = nullptr);

    int ErrorCode() const override { return ManagerErrorCodes::PaymentsManager; }
    bool Dispose() override;
    // Clears the owed features their owners have saved since they were sent.
    void DoUpdate() override;

    // The top-up list's address for the running platform.
    std::string GETTopUpOptionsEndpoint() const;
    std::string POSTCollectChainOfferEndpoint() const;

    const std::vector<std::shared_ptr<TopUpOption>>& TopUpOptions() const noexcept { return *_topupOptions; }
    const std::shared_ptr<::VIDazedize::Payments::InAppPurchaseTopUpService>& Service() const noexcept {
        return _inAppPurchaseTopUpService;
    }
    int PaymentProcessingPopupID() const noexcept { return _paymentProcessingPopupID; }

protected:
    void RegisterEvents() override;
    void Initialize() override;

private:
    static Platform::Task<> InitializeAsync(std::shared_ptr<InAppPurchaseManager> self);
    void SetUpInAppPurchaseService(std::vector<std::string>* preloadIds);

    void OnStartMakingTopUp(const Platform::ArgsPtr& args);
    void OnTryToStartTopupFromID(const Platform::ArgsPtr& args);
    void OnRestorePurchases(const Platform::ArgsPtr& args);
    Platform::Value OnGetTopUpOptions(const Platform::ArgsPtr& args);
    Platform::Value OnGetLocalizedPrice(const Platform::ArgsPtr& args);
    Platform::Value OnHasBeenPurchased(const Platform::ArgsPtr& args);
    void StartMakingTopUp(const std::shared_ptr<TopUpOption>& option);

    void OnInAppPurchaseTopUpSuccess(
        const std::shared_ptr<::VIDazedize::Payments::InAppPurchaseServiceTopUpSuccessDTO>& dto);
    void OnInAppPurchaseTopUpFailed(const std::shared_ptr<::VIDazedize::Payments::ServiceTopUpErrorDTO>& dto);
    void
    OnInAppPurchaseTopUpCanceled(const std::shared_ptr<::VIDazedize::Payments::ServiceTopUpCanceledDTO>& dto);
    // The credit step the service runs before it confirms at the store; throws when it could not save.
    void CreditPurchase(const std::shared_ptr<TopUpOption>& option,
                        const std::shared_ptr<::VIDazedize::Payments::NativePurchaseReceipt>& receipt);
    bool IsTransactionCredited(const std::string& transactionId) const;
    // Records the transaction as sent for validation, durably; throws when it could not.
    void RecordSubmitted(const std::string& transactionId);
    bool WasSubmitted(const std::string& transactionId) const;
    // Sends the owed features (of one transaction, or all when empty) not saved yet, and clears the saved.
    void SendOwedFeatureUnlocks(const std::string& transactionId);
    // Drops the owed features whose owners have saved them; true when one was dropped (and a save asked).
    bool ClearSavedFeatureUnlocks();
    void DispatchFeatureUnlock(const std::string& feature, const std::string& value);
    // A report of a purchase started here ends it; the popup goes when none is left running.
    void EndReport(bool fromStart);
    void ClosePaymentProcessingPopup();

    std::shared_ptr<Settings::PaymentsSettingsBase> _paymentsSettings;
    std::shared_ptr<::VIDazedize::Payments::InAppPurchaseTopUpService> _inAppPurchaseTopUpService;
    std::shared_ptr<Authentication::User> _user;
    std::shared_ptr<std::vector<std::shared_ptr<TopUpOption>>> _topupOptions =
        std::make_shared<std::vector<std::shared_ptr<TopUpOption>>>();
    int _paymentProcessingPopupID = -1;
    // Purchases started here and not yet reported.
    int _startsRunning = 0;
    // Owed features were sent this run and may await their owner's save.
    bool _awaitingFeatureSaves = false;
    SaveRecordNow _saveRecordNow;
    std::shared_ptr<::VIDazedize::Payments::IInAppDetailedStoreListener> _listener;
};

} // namespace VIDazedize::Managers::Payments
