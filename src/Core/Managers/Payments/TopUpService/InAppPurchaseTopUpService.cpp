/*
 * Takes store purchases from a player's choice, or from a delivery by the store, through backend
 * validation and crediting to confirmation at the store. A start buys through the listener and
 * gets a receipt; a delivery arrives with one and is matched to an option. Both then run through
 * SettleAsync, which validates, calls Settle to credit and confirm, and reports the outcome
 * through a callback. The flows share the remembered pending option and the set of transactions
 * being settled, which stops a delivery from being settled twice at once. Initialize has to fill
 * the option cache before deliveries can be matched, and the object must be owned by a shared_ptr
 * because its coroutines and callbacks take references from it.
 */
#include "Core/Managers/Payments/TopUpService/InAppPurchaseTopUpService.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Core/PlatformUtils.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/InAppPurchaseProcessRequest.h"
#include "Core/Managers/Payments/TopUpService/InAppDetailedStoreListener.h"
#include "Core/Managers/Payments/TopUpService/PurchaseFailedException.h"
#include "Core/Managers/UI/PopupDTOs/LoadingPopupDTO.h"
#include "Core/Managers/UI/PopupDTOs/ModalPopupDTO.h"
#include "Core/Networking/APICall.h"
#include "Core/Networking/APICallDto.h"
#include "Core/Networking/Networking.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Core/TalvirUtils/TaskExtensions.h"
#include "Platform/Loop/Application.h"
#include "Platform/Runtime/Crypto.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Tasks/Awaitables.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>

namespace VIDazedize::Payments {

namespace {

constexpr const char* Prefix = "[InAppPurchaseTopUpService]";
// Both the processing popup and the restore error popup carry this context id.
constexpr const char* RestoringPurchasesContext = "RestoringPurchases";

// Accepts null, since the messages built with it are logged exactly when an option may be missing.
std::string IdOf(const std::shared_ptr<TopUpOption>& option) {
    return option ? option->Id : std::string("null");
}

} // namespace

InAppPurchaseTopUpService::InAppPurchaseTopUpService(InAppPurchaseSettings settings,
                                                     std::shared_ptr<IInAppDetailedStoreListener> listener)
    : _inAppPurchaseSettings(std::move(settings)),
      _inAppDetailedStoreListener(listener ? std::move(listener)
                                           : std::make_shared<InAppDetailedStoreListener>()),
      _pendingTopUpOption(PendingTopUpOptionTag) {}

// Null counts as not a store option, so callers may dereference the option once this returns true.
bool InAppPurchaseTopUpService::IsStoreOption(const OptionPtr& option) const {
    return option && option->TopUpProvider == TopUpProvider::InAppPurchase;
}

// Fills the option cache, hands the products to the listener and drops a pending option that is
// already processed. A failure of the engine services does not stop it, but a cancellation does,
// before the cache is touched, so options from an earlier call stay in place.
Platform::Task<>
InAppPurchaseTopUpService::Initialize(std::vector<OptionPtr> topUpOptions,
                                      std::optional<std::vector<std::string>> preloadedProductIds,
                                      std::optional<std::set<std::string>> processedNonConsumableProductIds) {
    // Holds the service alive across the await below; without it the members used afterwards could
    // belong to a destroyed object.
    auto self = shared_from_this();
    try {
        auto services = _engineServicesWrapper.Initialize();
        co_await services;
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception&) {
        // Purchasing is set up all the same.
    }
    // A repeated call replaces the options instead of adding to them.
    _cachedTopUpOptions.clear();
    for (const auto& option : topUpOptions) {
        // Only options with a non-empty store id get in, which is what makes the plain dereference
        // of InAppPurchaseId in the next loop valid. The type test relies on the order of the
        // IAPType enumerators: those placed before Exchange pass, Exchange and later ones do not.
        if (IsStoreOption(option) && !option->InAppPurchaseId().value_or("").empty() &&
            option->IAPType < IAPType::Exchange) {
            _cachedTopUpOptions.push_back(option);
        }
    }
    const std::vector<std::string> preloadIds = preloadedProductIds.value_or(std::vector<std::string>{});
    std::vector<LocalNativeProduct> preload;
    std::vector<LocalNativeProduct> local;
    for (const auto& option : _cachedTopUpOptions) {
        try {
            LocalNativeProduct product(*option->InAppPurchaseId(), option->GetProductType());
            // A preloaded product goes into both lists. The copy has to be made first, because the
            // push into local moves the product away.
            if (std::find(preloadIds.begin(), preloadIds.end(), option->Id) != preloadIds.end()) {
                preload.push_back(product);
            }
            local.push_back(std::move(product));
        } catch (const std::exception& e) {
            // One option that cannot be turned into a product is logged and left out; the
            // remaining ones are still registered.
            Utils::CustomLogger::LogError(
                this, fmt::format("An exception occurred while creating LocalNativeProduct. Exception: {0}",
                                  e.what()));
        }
    }
    // A non-consumable credited and remembered before its confirmation was lost: the store finishes it as
    // processed without a delivery, so nothing else would clear its pending option.
    if (const auto& pending = _pendingTopUpOption.Value();
        pending && processedNonConsumableProductIds &&
        processedNonConsumableProductIds->contains(pending->InAppPurchaseId().value_or(""))) {
        // This has to happen before the listener call below, which moves the set of processed ids
        // away.
        _pendingTopUpOption.SetValue(nullptr);
    }
    // The service owns a reference to the listener, so a strong reference in the callback would
    // tie the two together and neither would be freed while the listener kept it. A delivery that
    // comes after the service is gone is ignored here.
    std::weak_ptr<InAppPurchaseTopUpService> weak = weak_from_this();
    auto store = _inAppDetailedStoreListener->Initialize(
        std::move(preload), std::move(local), std::move(processedNonConsumableProductIds),
        [weak](ReceiptPtr receipt) {
            if (auto service = weak.lock()) {
                service->OnProcessPurchaseComplete(std::move(receipt));
            }
        });
    // The store's own initialisation is not awaited, so the end of Initialize does not mean that
    // prices or products are available yet.
    Utils::TaskExtensions::LogUncaughtException(store);
}

// A null option or one of another provider is logged as an error, while a store option without a
// product id gives an empty result silently. The price itself is whatever the listener has for the
// product id.
std::optional<std::string> InAppPurchaseTopUpService::GetLocalizedPrice(const OptionPtr& topUpOption) {
    if (!IsStoreOption(topUpOption)) {
        Utils::CustomLogger::LogError(
            this, std::string(Prefix) +
                      " Error getting localized price. Null topUpOption or not InAppPurchase. " +
                      IdOf(topUpOption));
        return std::nullopt;
    }
    const auto productId = topUpOption->InAppPurchaseId();
    if (!productId || productId->empty()) {
        return std::nullopt;
    }
    return _inAppDetailedStoreListener->TryGetLocalizedPrice(*productId);
}

bool InAppPurchaseTopUpService::HasBeenPurchased(const OptionPtr& topUpOption) {
    // A null option, another provider and a missing id all collapse into one empty value, so the
    // single check below covers them. Each is logged and answered with false.
    const auto productId = IsStoreOption(topUpOption) ? topUpOption->InAppPurchaseId() : std::nullopt;
    if (!productId || productId->empty()) {
        Utils::CustomLogger::LogError(this,
                                      std::string(Prefix) +
                                          " Error checking if has been purchased. Null topUpOption or not "
                                          "InAppPurchase. " +
                                          IdOf(topUpOption));
        return false;
    }
    return _inAppDetailedStoreListener->HasBeenPurchased(*productId);
}

// Ignores its arguments and changes nothing. Outcomes of this provider leave through
// OnTopUpSuccess, OnTopUpFailed and OnTopUpCanceled instead.
void InAppPurchaseTopUpService::CompleteTopUp(bool, const std::string&, const std::string&) {
    Utils::CustomLogger::LogError(this, std::string(Prefix) +
                                            " CompleteTopUp is not implemented and should not be called.");
}

// Does not wait for the purchase; the outcome comes later through the callbacks. The coroutine is
// static and takes its arguments by value, so they live in its own frame and not in this call.
void InAppPurchaseTopUpService::StartMakingTopUp(OptionPtr topUpOption) {
    StartMakingTopUpAsync(weak_from_this(), std::move(topUpOption)).Forget();
}

void InAppPurchaseTopUpService::Settle(const Flow& flow) {
    // Credited and saved first: a crash after this point finds the transaction credited at the next start.
    if (!_books.IsCredited || !_books.IsCredited(flow.receipt->TransactionID)) {
        if (_books.Credit) {
            _books.Credit(flow.option, flow.receipt);
        }
    }
    // Reached only when crediting did not throw. If it did, the transaction stays unconfirmed at
    // the store and the remembered option is kept, so the purchase can be taken up again.
    _inAppDetailedStoreListener->ConfirmPendingPurchase(flow.receipt);
    // Another flow still under way may be the one the preference remembers.
    if (_settling.size() <= 1) {
        // The calling flow's own transaction is still in the set at this point, so a size of 1
        // means it is alone. With two flows settling, the first to finish sees 2 and leaves the
        // preference; after its transaction is erased, the second sees 1 and clears it.
        _pendingTopUpOption.SetValue(nullptr);
    }
}

// Shared end of both kinds of flow. The caller supplies the texts for the failure report:
// validationFailure for a rejected or failed validation, confirmFailure for anything that throws
// in Settle, crediting included. Cancellation is passed on without a report. The flow and the
// strong reference are held by value, so they last across the await.
Platform::Task<> InAppPurchaseTopUpService::SettleAsync(std::shared_ptr<InAppPurchaseTopUpService> self,
                                                        Flow flow, std::string validationFailure,
                                                        std::string confirmFailure) {
    const std::string transaction = flow.receipt->TransactionID;
    const std::string productId = flow.receipt->ProductID;
    // Marked before the first suspension, so a delivery of the same transaction that arrives
    // during validation finds it here and backs off. Every way out must erase it again; a leftover
    // entry would make this service drop later deliveries of that transaction.
    self->_settling.insert(transaction);
    std::exception_ptr failure;
    try {
        auto validate = self->ValidatePurchaseReceipt(flow.option, flow.receipt);
        co_await validate;
    } catch (const Platform::OperationCanceledException&) {
        self->_settling.erase(transaction);
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    // Nothing has been credited or confirmed yet, so a failed validation leaves the transaction
    // open at the store.
    if (failure) {
        self->_settling.erase(transaction);
        Utils::CustomLogger::LogError(
            self.get(),
            fmt::format("{0} An exception occurred while validating the product receipt {1} - {2}. "
                        "Exception: {3}",
                        Prefix, flow.option->Id, productId, Platform::DescribeException(failure)));
        self->OnTopUpFailed(flow, validationFailure);
        co_return;
    }
    try {
        self->Settle(flow);
    } catch (const std::exception& e) {
        self->_settling.erase(transaction);
        Utils::CustomLogger::LogError(
            self.get(),
            fmt::format("An exception occurred while confirming the pending purchase on {0} - {1}. "
                        "Exception: {2}",
                        flow.option->Id, productId, e.what()));
        self->OnTopUpFailed(flow, confirmFailure);
        co_return;
    }
    // Erased ahead of the report, so whatever the success callback sets off no longer sees this
    // transaction as being settled.
    self->_settling.erase(transaction);
    self->OnTopUpSuccess(flow);
}

// Buys one option and settles it. Once the weak reference is locked, the strong one keeps the
// service alive through the delay, the purchase and the settlement.
Platform::Task<>
InAppPurchaseTopUpService::StartMakingTopUpAsync(std::weak_ptr<InAppPurchaseTopUpService> weak,
                                                 OptionPtr option) {
    auto self = weak.lock();
    if (!self) {
        co_return;
    }
    // The qualified name is needed: a plain call would dispatch to the override in this class and
    // start another flow.
    self->TopUpService::StartMakingTopUp(option);
    Flow flow{option, nullptr, false};
    if (!self->IsStoreOption(option) || option->InAppPurchaseId().value_or("").empty()) {
        Utils::CustomLogger::LogError(self.get(),
                                      std::string(Prefix) +
                                          " Error starting in-app purchase. Null topUpOption or not "
                                          "InAppPurchase. " +
                                          IdOf(option));
        // Every start ends in one report, so the processing popup closes.
        self->OnTopUpFailed(flow, "");
        co_return;
    }
    try {
        // A remembered option is only logged and does not block the new purchase.
        if (const auto& pending = self->_pendingTopUpOption.Value()) {
            Utils::CustomLogger::LogError(
                self.get(),
                std::string(Prefix) +
                    " StartMakingTopUp error. Pending top-up option is not null. Pending option id " +
                    pending->Id + " - " + pending->InAppPurchaseId().value_or("") + ".");
        }
        const std::string productId = *option->InAppPurchaseId();
        auto wait = Platform::Delay(2.0, Platform::TimeBase::Game);
        co_await wait;
        const float timeout = self->_inAppPurchaseSettings.InAppPurchaseBuyProductTimeoutSeconds;
        // The failure is stored instead of handled in the catch block because C++ does not allow
        // co_await inside a handler, and the failure path below has to yield first.
        std::exception_ptr buyFailure;
        try {
            auto buy = self->_inAppDetailedStoreListener->BuyProduct(productId, timeout);
            // The limit given to the listener is also applied to the wait itself, so the flow does
            // not depend on the listener alone to keep it.
            auto bounded = Utils::TaskExtensions::TimeoutAfter(buy, timeout, true, true, true);
            flow.receipt = co_await bounded;
            auto turn = Platform::Yield();
            co_await turn;
        } catch (const Platform::OperationCanceledException&) {
            throw;
        } catch (...) {
            buyFailure = std::current_exception();
        }
        // A purchase that returns without a receipt counts as failed too. Both cases are thrown
        // again below, so that one set of handlers sorts them by type.
        if (buyFailure || !flow.receipt) {
            auto turn = Platform::Yield();
            co_await turn;
            try {
                if (buyFailure) {
                    std::rethrow_exception(buyFailure);
                }
                throw Platform::InvalidOperationException("The store gave no receipt.");
            } catch (const PurchaseFailedException& e) {
                // Backing out is an ordinary outcome: it is reported as cancelled and not logged
                // as an error. Other store failures carry a text meant for display, while
                // exceptions of other types are reported with an empty message.
                if (e.FailureReason() == PurchaseFailedException::PurchaseFailureReason::UserCancelled) {
                    self->OnTopUpCanceled(flow);
                } else {
                    Utils::CustomLogger::LogError(
                        self.get(),
                        fmt::format("{0} A purchaseFailedException occurred while buying product {1} - {2}. "
                                    "Exception: {3}",
                                    Prefix, option->Id, productId, e.what()));
                    self->OnTopUpFailed(flow, e.GetVisiblePurchaseFailureReason());
                }
            } catch (const std::exception& e) {
                Utils::CustomLogger::LogError(
                    self.get(),
                    fmt::format("{0} An exception occurred while buying product {1} - {2}. Exception: {3}",
                                Prefix, option->Id, productId, e.what()));
                self->OnTopUpFailed(flow, "");
            }
            co_return;
        }
        // Remembered only once a receipt exists, so a cancelled or failed purchase leaves nothing
        // pending. If the run ends during settlement, the delivery at the next start can be
        // matched to this option.
        self->_pendingTopUpOption.SetValue(option);
        auto settle = SettleAsync(self, std::move(flow), "Internet connection error.", "Pending Error");
        co_await settle;
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(self.get(), fmt::format("StartMakingTopUp exception: {0}", e.what()));
        self->OnTopUpFailed(flow, "");
    }
}

void InAppPurchaseTopUpService::OnProcessPurchaseComplete(ReceiptPtr purchaseReceipt) {
    OnProcessPurchaseCompleteAsync(weak_from_this(), std::move(purchaseReceipt)).Forget();
}

// Finds the option a delivered receipt belongs to and settles it like a started purchase. A null
// receipt, an empty option cache or an unknown product ends it with a log entry and no report, and
// the transaction is left unconfirmed.
Platform::Task<>
InAppPurchaseTopUpService::OnProcessPurchaseCompleteAsync(std::weak_ptr<InAppPurchaseTopUpService> weak,
                                                          ReceiptPtr receipt) {
    auto self = weak.lock();
    if (!self) {
        co_return;
    }
    try {
        if (!receipt) {
            Utils::CustomLogger::LogError(self.get(),
                                          std::string(Prefix) +
                                              " OnProcessPurchaseComplete error. PurchaseReceipt is null.");
            co_return;
        }
        if (self->_cachedTopUpOptions.empty()) {
            Utils::CustomLogger::LogError(
                self.get(), std::string(Prefix) +
                                " OnProcessPurchaseComplete error. CachedTopUpOptions are null or empty.");
            co_return;
        }
        if (self->_settling.contains(receipt->TransactionID)) {
            // The flow already settling it reports it; a second would validate and credit it again.
            co_return;
        }
        const std::string productId = receipt->ProductID;
        OptionPtr option;
        // A copy of the pointer, not a reference to the cached value, so the option survives the
        // SetValue(nullptr) calls below.
        const OptionPtr pending = self->_pendingTopUpOption.Value();
        if (!pending) {
            option = self->GetCachedTopUpOption(productId);
        } else if (pending->InAppPurchaseId().value_or("") == productId) {
            // The remembered option is used directly, so the match works even when its product is
            // no longer among the cached options.
            option = pending;
            self->_pendingTopUpOption.SetValue(nullptr);
        } else {
            Utils::CustomLogger::LogError(
                self.get(),
                std::string(Prefix) +
                    " OnProcessPurchaseComplete error. Pending top-up option is not the one expected. "
                    "Pending option id " +
                    pending->Id + " - " + pending->InAppPurchaseId().value_or("") +
                    ". Current product id: " + productId);
            option = self->GetCachedTopUpOption(productId);
            if (option) {
                self->_pendingTopUpOption.SetValue(nullptr);
            }
        }
        if (!option) {
            Utils::CustomLogger::LogError(self.get(),
                                          std::string(Prefix) +
                                              " OnProcessPurchaseComplete error. Can't find top-up option "
                                              "with product id: " +
                                              productId + ".");
            co_return;
        }
        Flow flow{option, receipt, true};
        // Credited by an earlier run that ended before the store heard of it: finish it, credit nothing.
        if (self->_books.IsCredited && self->_books.IsCredited(receipt->TransactionID)) {
            self->_inAppDetailedStoreListener->ConfirmPendingPurchase(receipt);
            // Ends without a report, as no top-up was announced for this receipt in this run.
            co_return;
        }
        // Comes after all the early exits, so a top-up is begun only for a delivery that
        // SettleAsync will go on to settle.
        self->TopUpService::StartMakingTopUp(option);
        auto settle = SettleAsync(self, std::move(flow), "Validation Error", "Pending error");
        co_await settle;
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(self.get(),
                                      fmt::format("OnProcessPurchaseComplete exception: {0}", e.what()));
    }
}

// Returning normally means the receipt was accepted, and every refusal is an exception, which
// SettleAsync turns into a failure report. The request is serialised before anything is recorded,
// so a transaction whose request could not be written is not marked as sent.
Platform::Task<> InAppPurchaseTopUpService::ValidatePurchaseReceipt(OptionPtr topUpOption,
                                                                    ReceiptPtr purchaseReceipt) {
    auto self = shared_from_this();
    InAppPurchaseProcessRequest request;
    request.TopUpSettingId = topUpOption->Id;
    request.TopUpProvider = TopUpProvider::InAppPurchase;
    request.ExternalTransactionId = purchaseReceipt->TransactionID;
    request.PayloadJson = purchaseReceipt->Payload;
    request.Platform = Core::PlatformUtils::CurrentPlatform();
    // True only when the setting is on and the app was not installed from a store; a store install
    // is never marked as a test.
    request.IsTest =
        _inAppPurchaseSettings.IdentifyTestPaymentsOnAndroid &&
        Platform::Application::Current().installMode() != Platform::ApplicationInstallMode::Store;
    auto serialise = Utils::JsonConvertCustom::SerializeObjectAsync(request);
    const std::optional<std::string> json = co_await serialise;
    if (!json) {
        throw Platform::InvalidOperationException("The validation request could not be written.");
    }
    // The breadcrumb names the option and a hash of the transaction, never the receipt or its payload.
    Managers::EventManager::Instance().Trigger(
        Events::CoreEvents::Crash::Trigger_SendLogMessage,
        std::string("InAppPurchaseTopUpService ValidatePurchaseReceipt ") + topUpOption->Id + " " +
            Platform::Crypto::Sha256Hex(purchaseReceipt->TransactionID).substr(0, 16));
    const std::string transaction = purchaseReceipt->TransactionID;
    // An "already processed" answer is believed only for what this install sent before this request (a
    // crash after the bank processed it, say); to a first sending it speaks of someone else's request. So
    // each sending is remembered before it goes.
    const bool sentBefore = !_books.WasSubmitted || _books.WasSubmitted(transaction);
    if (_books.RecordSubmitted) {
        _books.RecordSubmitted(transaction);
    }
    // A local copy for the lambda below, which then depends neither on this object nor on its
    // settings.
    const std::string duplicate = _inAppPurchaseSettings.InAppPurchaseDuplicateTransactionMessage;
    auto dto = std::make_shared<Network::APICallDto>();
    dto->Type = Network::WebRequestType::POST;
    dto->Url = _inAppPurchaseSettings.POSTInAppPurchaseValidateEndpoint;
    dto->UploadHandler = *json;
    // Every transaction has its own call: one validation never aborts another's.
    dto->MaxParallelCallsAllowed = MaxParallelValidations;
    dto->ForceRequest = false;
    dto->RetryAmount = 3;
    dto->ShowRetryPopupOnFailure = true;
    dto->ErrorRequestResults = {Platform::WebRequestResult::ProtocolError};
    // Suppresses the retry popup for one answer only, status 409 with exactly the duplicate text,
    // since asking again would not change it. A 409 with another text, or a 500, still allows the
    // popup.
    dto->CheckShowRetryPopupOnFailure = [duplicate](const Network::APICall& call) {
        return !(static_cast<int>(call.StatusCode()) == 409 && call.Message().value_or("") == duplicate);
    };
    auto send = Network::Networking::Instance().SendWebRequestAsyncTask(dto);
    const Network::ApiSuccessResult result = co_await send;
    const int status = static_cast<int>(result.StatusCode);
    if (status >= 200 && status <= 299) {
        co_return;
    }
    // All three conditions are needed. For example, a 409 with the duplicate text passes on the
    // second sending of a transaction, but falls through to the error on its first.
    if (status == 409 && result.Message == duplicate && sentBefore) {
        co_return;
    }
    const std::string message = fmt::format(
        "{0} ValidatePurchaseReceipt. An error occured on send validation request. Exception: status {1}{2}",
        Prefix, status,
        status == 409 && !sentBefore ? ", for a transaction this install never sent before" : "");
    Utils::CustomLogger::LogError(this, message);
    throw Platform::InvalidOperationException(message);
}

// Returns the first match, so of two options sharing a product id the earlier one wins, and null
// when there is none. Cached options have non-empty ids, so an empty productId matches nothing.
InAppPurchaseTopUpService::OptionPtr
InAppPurchaseTopUpService::GetCachedTopUpOption(const std::string& productId) const {
    for (const auto& option : _cachedTopUpOptions) {
        if (option->InAppPurchaseId().value_or("") == productId) {
            return option;
        }
    }
    return nullptr;
}

void InAppPurchaseTopUpService::OnTopUpSuccess(const Flow& flow) {
    if (!flow.option) {
        return;
    }
    auto dto = std::make_shared<InAppPurchaseServiceTopUpSuccessDTO>();
    dto->TopUpOption = flow.option;
    dto->PurchaseReceipt = flow.receipt;
    dto->IsProductPurchasedOnStart = flow.onStart;
    // Compared by pointer, because flows run side by side: one that finishes must not clear the
    // current option of another. It is reset before the callback, so a new top-up started from
    // inside the callback keeps its option.
    if (_topUpOption == flow.option) {
        _topUpOption.reset();
    }
    if (_onTopUpSuccess) {
        _onTopUpSuccess(dto);
    }
}

// Unlike the success report, this one also goes out when the flow has no option, which happens
// when a start is made with null.
void InAppPurchaseTopUpService::OnTopUpFailed(const Flow& flow, const std::string& message) {
    auto dto = std::make_shared<ServiceTopUpErrorDTO>();
    dto->TopUpOption = flow.option;
    dto->Error = message;
    dto->IsProductPurchasedOnStart = flow.onStart;
    if (_topUpOption == flow.option) {
        _topUpOption.reset();
    }
    if (_onTopUpFailed) {
        _onTopUpFailed(dto);
    }
}

// Only a started purchase can end here, before it has a receipt, so the report carries just the
// option.
void InAppPurchaseTopUpService::OnTopUpCanceled(const Flow& flow) {
    auto dto = std::make_shared<ServiceTopUpCanceledDTO>();
    dto->TopUpOption = flow.option;
    if (_topUpOption == flow.option) {
        _topUpOption.reset();
    }
    if (_onInAppPurchaseTopUpClosed) {
        _onInAppPurchaseTopUpClosed(dto);
    }
}

void InAppPurchaseTopUpService::PrepareToRestorePurchases() {
    try {
        // An id other than -1 means a processing popup is already up, so there is no PopupShown to
        // wait for and the restore starts directly.
        if (_restorePurchaseProcessingPopupID != -1) {
            RestorePurchases();
            return;
        }
        auto dto = std::make_shared<UI::Managers::Popups::LoadingPopupDTO>();
        dto->HasCloseButton = false;
        dto->Message = "Processing Payment";
        dto->ShowText = true;
        dto->PushThisOverCurrentElement = true;
        dto->Priority = 75;
        dto->ContextId = RestoringPurchasesContext;
        std::weak_ptr<InAppPurchaseTopUpService> weak = weak_from_this();
        dto->PopupShown = [weak] {
            if (auto self = weak.lock()) {
                self->RestorePurchases();
            }
        };
        // Stored before the popup is pushed. If the popup were shown during the trigger and the
        // restore finished at once, OnRestorePurchasesComplete would already need the id, and a
        // later assignment would overwrite its reset to -1.
        _restorePurchaseProcessingPopupID = dto->UniqueID();
        Managers::EventManager::Instance().Trigger(
            Events::CoreEvents::UI::Trigger_PushPopup,
            std::string(Core::GameGlobalsBase::PopupNames::PaymentProcessingPopup), dto);
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogException(this, e);
    }
}

void InAppPurchaseTopUpService::RestorePurchases() {
    std::weak_ptr<InAppPurchaseTopUpService> weak = weak_from_this();
    // The flag tells only how the restore ended as a whole. The restored purchases themselves
    // arrive one by one through OnProcessPurchaseComplete.
    _inAppDetailedStoreListener->RestorePurchases([weak](bool result) {
        if (auto self = weak.lock()) {
            self->OnRestorePurchasesComplete(result);
        }
    });
}

// Success shows no message of its own; in both cases the processing popup is closed.
void InAppPurchaseTopUpService::OnRestorePurchasesComplete(bool result) {
    auto& bus = Managers::EventManager::Instance();
    if (!result) {
        auto dto = std::make_shared<UI::Managers::Popups::ModalPopupDTO>();
        dto->Title = "Restore Purchases";
        dto->Message = "An error occurred when attempting to restore purchases.";
        dto->ButtonText = "Close";
        dto->HasCloseButton = true;
        dto->ContextId = RestoringPurchasesContext;
        dto->Priority = 100;
        bus.Trigger(Events::CoreEvents::UI::Trigger_PushPopup,
                    std::string(Core::GameGlobalsBase::PopupNames::ModalPopup), dto);
    }
    bus.Trigger(Events::CoreEvents::UI::Trigger_ClosePopup, _restorePurchaseProcessingPopupID);
    // Back to -1, so the next PrepareToRestorePurchases pushes a fresh popup instead of taking the
    // shortcut for an open one.
    _restorePurchaseProcessingPopupID = -1;
}

void InAppPurchaseTopUpService::Dispose() {
    // Deliveries from now on wait at the listener for the next service (a restart's).
    _inAppDetailedStoreListener->DetachProcessPurchaseComplete();
    // Flows already under way hold their own reference to the service, so the object can outlive
    // this call until they finish.
    TopUpService::Dispose();
}

} // namespace VIDazedize::Payments
