/*
 * Runs in-app purchases between the event bus, the top-up service and the saved user record.
 * Initialization takes settings and user from the bus, fetches and sorts the offers, then starts
 * the service. Purchase starts arrive as bus events and go to the service, which credits through
 * the PurchaseBooks callbacks and reports outcomes that become analytics, events and popups. The
 * saved record holds what must survive a crash: credited and submitted transaction ids, bought
 * non-consumables and owed feature unlocks. Owed unlocks are sent again at initialization and
 * cleared once their owners have saved them.
 */
#include "Core/Managers/Payments/InAppPurchaseManager.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Core/PlatformUtils.h"
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Currency/Currencies.h"
#include "Core/Managers/Currency/CurrencyName.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/Managers/Payments/TopUpService/InAppPurchaseTopUpService.h"
#include "Core/Managers/UI/PopupDTOs/DepositSuccessPopupDTO.h"
#include "Core/Managers/UI/PopupDTOs/LoadingPopupDTO.h"
#include "Core/Managers/UI/PopupDTOs/ModalPopupDTO.h"
#include "Core/Networking/APICallDto.h"
#include "Core/Networking/EndpointFormat.h"
#include "Core/Networking/Networking.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/TalvirUtils/TaskExtensions.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/TimeSpan.h"
#include "Platform/Storage/IOException.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>

namespace VIDazedize::Managers::Payments {

using Analytics::PropertyLogList;
using Events::CoreAnalyticEvents;
using Events::CoreEvents;
using ::VIDazedize::Payments::InAppPurchaseServiceTopUpSuccessDTO;
using ::VIDazedize::Payments::InAppPurchaseTopUpService;
using ::VIDazedize::Payments::NativePurchaseReceipt;
using ::VIDazedize::Payments::ProductType;
using ::VIDazedize::Payments::ServiceTopUpCanceledDTO;
using ::VIDazedize::Payments::ServiceTopUpErrorDTO;
using ::VIDazedize::Payments::TopUpSuccessDTO;
using Popups = Core::GameGlobalsBase::PopupNames;

namespace {

// The text fills the platform placeholder of the options endpoint, so changing a name here changes
// the requested URL.
std::string PlatformName(Core::PlatformEnums::Platform platform) {
    switch (platform) {
    case Core::PlatformEnums::Platform::Android:
        return "Android";
    case Core::PlatformEnums::Platform::iOS:
        return "iOS";
    case Core::PlatformEnums::Platform::Both:
        return "Both";
    case Core::PlatformEnums::Platform::None:
        break;
    }
    return "None";
}

// The properties the three outcome events share; a refused start may report without an option.
PropertyLogList OutcomeProperties(const std::shared_ptr<TopUpOption>& option) {
    if (!option) {
        return {{"Id", std::string()},
                {"Amount", Platform::Decimal()},
                {"Bonus", Platform::Decimal()},
                {"BonusType", std::string()},
                {"Product_ID", std::string()}};
    }
    const auto bonus = option->GetMainCurrencyBonus();
    return {{"Id", option->Id},
            {"Amount", option->Amount},
            {"Bonus", bonus.BonusAmount},
            {"BonusType", CurrencyName(bonus.BonusCurrencyType)},
            {"Product_ID", option->InAppPurchaseId().value_or("")}};
}

std::shared_ptr<LocalSession::PersistentUserDataDTO> SavedRecord() {
    return EventManager::Instance().Request<std::shared_ptr<LocalSession::PersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
}

// The time base the ad manager stamps a timed removal with; the device's when nobody answers.
Platform::DateTime NetworkTime() {
    Platform::Value value;
    Platform::DateTime time = Platform::DateTime::UtcNow();
    if (EventManager::Instance().Request(CoreEvents::Time::Request_NetworkTime, value,
                                         std::make_shared<Platform::Args>())) {
        value.TryGet(time);
    }
    return time;
}

// The ad-removal features and how long each removes the ads; none for a removal for good.
constexpr const char* NoForcedAds = "NoForcedAds";
constexpr const char* NoForcedAds5Days = "NoForcedAds5Days";
constexpr const char* NoForcedAdsXDays = "NoForcedAdsXDays";
// Caps the day count before it becomes an int and a TimeSpan: a value of "50000" counts as 36500.
constexpr int MaxRemovalDays = 36500;

// Whether the feature's owner has it in the record: the ad removal is BNRAFU with an end (RAAD) no earlier
// than the purchase's. Features nobody keeps are done once sent.
bool IsFeatureSaved(const LocalSession::OwedFeatureUnlock& owed,
                    const LocalSession::PersistentUserDataDTO& record) {
    int days = 0;
    if (owed.F == NoForcedAds) {
        // A permanent removal needs the exact MaxValue end; a timed removal in the record does not
        // settle it.
        return record.BNRAFU && record.RAAD == Platform::DateTime::MaxValue;
    }
    if (owed.F == NoForcedAds5Days) {
        days = 5;
    } else if (owed.F == NoForcedAdsXDays) {
        Platform::Decimal value;
        // What the mediator cannot read it applies as 0 days.
        if (Platform::Decimal::TryParse(owed.V, value, Platform::NumberStyles::Integer) &&
            value > Platform::Decimal(0)) {
            // A value of "7" gives 7 days, while "-3", "0" and "abc" leave 0. The clamp comes
            // before ToInt32, so a huge number cannot overflow the conversion.
            days = value > Platform::Decimal(MaxRemovalDays) ? MaxRemovalDays : value.ToInt32();
        }
    } else {
        return true;
    }
    if (!record.BNRAFU) {
        return false;
    }
    // A permanent removal outlasts a timed one, and answering here also skips the date sum.
    if (record.RAAD == Platform::DateTime::MaxValue) {
        return true;
    }
    try {
        // Bought on 1 March with 7 days, the unlock counts as saved once RAAD is 8 March or later,
        // so a longer removal already in the record passes too.
        return record.RAAD >= owed.D + Platform::TimeSpan::FromDays(days);
    } catch (const std::exception&) {
        return true; // an end past the calendar's: nothing later can be saved
    }
}

} // namespace

InAppPurchaseManager::InAppPurchaseManager(
    SaveRecordNow saveRecordNow,
    std::shared_ptr<::VIDazedize::Payments::IInAppDetailedStoreListener> listener)
    : _saveRecordNow(std::move(saveRecordNow)), _listener(std::move(listener)) {}

std::string InAppPurchaseManager::GETTopUpOptionsEndpoint() const {
    // Without settings there is no URL to build. InitializeAsync throws on missing settings before
    // it asks for this endpoint.
    if (!_paymentsSettings) {
        return {};
    }
    return Network::FormatEndpoint(
        _paymentsSettings->TopupSettings.InAppPurchaseInternalSettings.GETInAppPurchaseSettingsEndpoint,
        {PlatformName(Core::PlatformUtils::CurrentPlatform())});
}

std::string InAppPurchaseManager::POSTCollectChainOfferEndpoint() const {
    return _paymentsSettings ? _paymentsSettings->ChainOffersSettings.POSTCollectChainOfferEndpoint
                             : std::string();
}

void InAppPurchaseManager::RegisterEvents() {
    using Keys = CoreEvents::Payments;
    // The first list binds events that return nothing, the second binds requests that answer with
    // a value. They can arrive while there is no top-up service, so the paths that use it test the
    // pointer first.
    RegisterEventDTOs(
        {
            {std::string(Keys::TopUp::Trigger_StartMakingTopUp.Text()),
             EventListener::Bind(this, &InAppPurchaseManager::OnStartMakingTopUp)},
            {std::string(Keys::TopUp::Trigger_TryToStartTopupFromID.Text()),
             EventListener::Bind(this, &InAppPurchaseManager::OnTryToStartTopupFromID)},
            {std::string(Keys::Trigger_RestorePurchases.Text()),
             EventListener::Bind(this, &InAppPurchaseManager::OnRestorePurchases)},
        },
        {
            {std::string(Keys::TopUp::Request_GetTopUpOptions.Text()),
             RequestHandler::Bind(this, &InAppPurchaseManager::OnGetTopUpOptions)},
            {std::string(Keys::TopUp::Request_GetLocalizedInAppPurchasePrice.Text()),
             RequestHandler::Bind(this, &InAppPurchaseManager::OnGetLocalizedPrice)},
            {std::string(Keys::TopUp::Request_HasBeenPurchased.Text()),
             RequestHandler::Bind(this, &InAppPurchaseManager::OnHasBeenPurchased)},
        });
}

void InAppPurchaseManager::Initialize() {
    // The coroutine receives an owning pointer, so the manager stays allocated across the await
    // even if its other owners let go. Disposal can still happen meanwhile, hence the IsDisposed
    // check after the fetch.
    InitializeAsync(std::static_pointer_cast<InAppPurchaseManager>(shared_from_this())).Forget();
}

Platform::Task<> InAppPurchaseManager::InitializeAsync(std::shared_ptr<InAppPurchaseManager> self) {
    auto& bus = EventManager::Instance();
    try {
        Platform::Value settings;
        if (!bus.Request(CoreEvents::VIDazedizeAppSettings::Request_GetPaymentsSettings, settings,
                         std::make_shared<Platform::Args>())) {
            // Code 0 marks a failure while collecting settings and user, 1 a missing saved record,
            // and 2 an exception in the second stage.
            self->OnInitializeError(0, ManagerErrorTypes::Settings);
            co_return;
        }
        // Cleared first, so settings from an earlier run cannot survive a TryGet that stores
        // nothing. The user below is treated the same way.
        self->_paymentsSettings = nullptr;
        settings.TryGet(self->_paymentsSettings);
        Platform::Value user;
        if (!bus.Request(CoreEvents::Authentication::Request_LoggedUser, user,
                         std::make_shared<Platform::Args>())) {
            self->OnInitializeError(0, ManagerErrorTypes::User);
            co_return;
        }
        self->_user = nullptr;
        user.TryGet(self->_user);
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(self.get(),
                                      fmt::format("PaymentsManager Initialize exception: {0}", e.what()));
        self->OnInitializeError(0, ManagerErrorTypes::Default);
        co_return;
    }

    std::exception_ptr failure;
    try {
        const auto record = SavedRecord();
        if (!record) {
            self->OnInitializeError(1, ManagerErrorTypes::Default);
            co_return;
        }
        // The settings request was answered, but without a usable object. Throwing here turns that
        // into error code 2 instead of a null dereference in SetUpInAppPurchaseService.
        if (!self->_paymentsSettings) {
            throw Platform::NullReferenceException("The payments settings are absent.");
        }
        // Chain offers: nothing to set up.
        auto dto = std::make_shared<Network::APICallDto>();
        dto->Url = self->GETTopUpOptionsEndpoint();
        dto->ShowRetryPopupOnFailure = true;
        dto->RetryAmount = 3;
        dto->OwnerToken = self->ManagerCancellationToken();
        auto fetch = Network::Networking::Instance()
                         .GetWithURLAsyncTaskModel<std::vector<std::shared_ptr<TopUpOption>>>(
                             dto, self->ManagerCancellationToken());
        auto [fetched, options] = co_await fetch;
        if (self->IsDisposed()) {
            co_return;
        }
        if (!fetched) {
            throw Platform::InvalidOperationException("The top-up list could not be fetched.");
        }
        // Must come before the sort, whose comparator dereferences both pointers. The stable sort
        // then keeps the fetched order among offers with an equal Index and among those without a
        // layout.
        TopUpOption::DropRefusedOptions(options);
        std::stable_sort(options.begin(), options.end(),
                         [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
        *self->_topupOptions = std::move(options);
        // The offers are already stored when this fails: a missing user prevents the service from
        // being set up but does not empty the list.
        if (!self->_user) {
            throw Platform::NullReferenceException("There is no logged-in user.");
        }
        self->SetUpInAppPurchaseService(&self->_paymentsSettings->TopupSettings.InAppPurchaseInternalSettings
                                             .InAppPurchasePreloadTopUpProductIds);
        self->OnInitializeComplete();
        // Features a crash or a failed save left owed are sent again until their owners save them.
        self->SendOwedFeatureUnlocks({});
    } catch (const Platform::OperationCanceledException&) {
        // Cancellation ends initialization quietly, with neither completion nor an error reported.
        co_return;
    } catch (...) {
        // Only stored here; the logging and the error report run after the handler has ended.
        failure = std::current_exception();
    }
    if (failure) {
        Utils::CustomLogger::LogError(
            self.get(),
            fmt::format("An exception occurred while initializing the PaymentsManager. Exception: {0}",
                        Platform::DescribeException(failure)));
        self->OnInitializeError(2, ManagerErrorTypes::Default);
    }
}

void InAppPurchaseManager::SetUpInAppPurchaseService(std::vector<std::string>* preloadIds) {
    auto service = std::make_shared<InAppPurchaseTopUpService>(
        _paymentsSettings->TopupSettings.InAppPurchaseInternalSettings, _listener);
    std::weak_ptr<BaseManager> weak = weak_from_this();
    // Wraps a service callback so that it holds the manager weakly and does nothing once the
    // manager is gone or disposed. The manager owns the service, so a strong capture here would
    // form a reference cycle and keep both alive.
    const auto with = [weak](auto action) {
        return [weak, action](auto dto) {
            if (auto self = std::static_pointer_cast<InAppPurchaseManager>(weak.lock());
                self && !self->IsDisposed()) {
                action(*self, dto);
            }
        };
    };
    service->AssignEventListeners(
        with([](InAppPurchaseManager& self,
                const std::shared_ptr<::VIDazedize::Payments::ServiceTopUpSuccessDTO>& dto) {
            // Success arrives through the base type. A DTO of another kind becomes null in this
            // cast and takes the error branch of OnInAppPurchaseTopUpSuccess.
            self.OnInAppPurchaseTopUpSuccess(
                std::dynamic_pointer_cast<InAppPurchaseServiceTopUpSuccessDTO>(dto));
        }),
        with([](InAppPurchaseManager& self, const std::shared_ptr<ServiceTopUpErrorDTO>& dto) {
            self.OnInAppPurchaseTopUpFailed(dto);
        }),
        with([](InAppPurchaseManager& self, const std::shared_ptr<ServiceTopUpCanceledDTO>& dto) {
            self.OnInAppPurchaseTopUpCanceled(dto);
        }));
    const auto self = [weak] {
        auto manager = std::static_pointer_cast<InAppPurchaseManager>(weak.lock());
        return manager && !manager->IsDisposed() ? manager : nullptr;
    };
    // Through these callbacks the service reads and changes the credit state kept in the saved
    // record. Credit and RecordSubmitted throw without a manager, so an entry that was not written
    // cannot pass for a written one; the two queries answer false instead.
    InAppPurchaseTopUpService::PurchaseBooks books;
    books.Credit = [self](const std::shared_ptr<TopUpOption>& option,
                          const std::shared_ptr<NativePurchaseReceipt>& receipt) {
        const auto manager = self();
        if (!manager) {
            throw Platform::InvalidOperationException("The in-app purchase manager is gone.");
        }
        manager->CreditPurchase(option, receipt);
    };
    books.IsCredited = [self](const std::string& transactionId) {
        const auto manager = self();
        return manager && manager->IsTransactionCredited(transactionId);
    };
    books.RecordSubmitted = [self](const std::string& transactionId) {
        const auto manager = self();
        if (!manager) {
            throw Platform::InvalidOperationException("The in-app purchase manager is gone.");
        }
        manager->RecordSubmitted(transactionId);
    };
    books.WasSubmitted = [self](const std::string& transactionId) {
        const auto manager = self();
        return manager && manager->WasSubmitted(transactionId);
    };
    service->SetPurchaseBooks(std::move(books));
    service->SetUserId(_user && _user->UserId ? *_user->UserId : std::string());
    std::optional<std::vector<std::string>> preload;
    // A null pointer leaves the optional unset, which stays distinct from a configured but empty
    // preload list.
    if (preloadIds) {
        preload = *preloadIds;
    }
    std::optional<std::set<std::string>> processed;
    // Without a saved record the set stays unset, which differs from a record that lists no bought
    // non-consumables.
    if (const auto record = SavedRecord()) {
        processed = record->PNCPI;
    }
    // Stored before Initialize runs, so bus handlers triggered during the service's start already
    // find it.
    _inAppPurchaseTopUpService = service;
    auto start = service->Initialize(*_topupOptions, std::move(preload), std::move(processed));
    // The start-up task is not awaited here, so its exceptions are routed to the log.
    Utils::TaskExtensions::LogUncaughtException(start);
}

bool InAppPurchaseManager::Dispose() {
    // The service is released only on a call the base class accepts; a rejected one returns false
    // without touching it.
    if (!BaseManager::Dispose()) {
        return false;
    }
    if (_inAppPurchaseTopUpService) {
        _inAppPurchaseTopUpService->Dispose();
        _inAppPurchaseTopUpService.reset();
    }
    return true;
}

// --- bus handlers

Platform::Value InAppPurchaseManager::OnGetTopUpOptions(const Platform::ArgsPtr& args) {
    if (args) {
        Utils::Extensions::Dispose(args);
    }
    // Hands out the manager's own pointer. InitializeAsync assigns through that pointer, so a list
    // requested before the fetch is filled in place afterwards.
    return _topupOptions;
}

Platform::Value InAppPurchaseManager::OnGetLocalizedPrice(const Platform::ArgsPtr& args) {
    const auto option = Utils::Extensions::GetNextArgAndDispose<std::shared_ptr<TopUpOption>>(args);
    if (!_inAppPurchaseTopUpService) {
        Utils::CustomLogger::LogError(this,
                                      "Unable to get the localized in-app purchase product price. In app "
                                      "purchase service is disabled.");
        return {};
    }
    const auto price = _inAppPurchaseTopUpService->GetLocalizedPrice(option);
    // An unknown price becomes an empty Value, the same answer as with no service.
    return price ? Platform::Value(*price) : Platform::Value();
}

Platform::Value InAppPurchaseManager::OnHasBeenPurchased(const Platform::ArgsPtr& args) {
    const auto option = Utils::Extensions::GetNextArgAndDispose<std::shared_ptr<TopUpOption>>(args);
    if (!_inAppPurchaseTopUpService) {
        Utils::CustomLogger::LogError(
            this, "Unable to check if the product has been purchased. In app purchase service is disabled.");
        return {};
    }
    return _inAppPurchaseTopUpService->HasBeenPurchased(option);
}

void InAppPurchaseManager::OnStartMakingTopUp(const Platform::ArgsPtr& args) {
    if (!args) {
        return;
    }
    StartMakingTopUp(Utils::Extensions::GetNextArgAndDispose<std::shared_ptr<TopUpOption>>(args));
}

void InAppPurchaseManager::OnTryToStartTopupFromID(const Platform::ArgsPtr& args) {
    const auto id = Utils::Extensions::GetNextArgAndDispose<std::string>(args);
    // Dereferences the entries unchecked, which relies on DropRefusedOptions having removed null
    // ones before the list was stored.
    const auto found = std::find_if(_topupOptions->begin(), _topupOptions->end(),
                                    [&id](const auto& option) { return option->Id == id; });
    if (found == _topupOptions->end()) {
        Utils::CustomLogger::LogError(this, "Cannot make topup as ID doesn't exist '" + id + "'");
        return;
    }
    StartMakingTopUp(*found);
}

void InAppPurchaseManager::OnRestorePurchases(const Platform::ArgsPtr& args) {
    if (args) {
        Utils::Extensions::Dispose(args);
    }
    if (_inAppPurchaseTopUpService) {
        _inAppPurchaseTopUpService->PrepareToRestorePurchases();
    }
}

void InAppPurchaseManager::StartMakingTopUp(const std::shared_ptr<TopUpOption>& option) {
    if (!_inAppPurchaseTopUpService) {
        Utils::CustomLogger::LogError(this,
                                      "Unable to start making top up. In app purchase service is disabled.");
        return;
    }
    auto& bus = EventManager::Instance();
    PropertyLogList clicked;
    // A null option still reports the start, without properties, and is passed on to the service
    // below.
    if (option) {
        clicked = {{"Id", option->Id},
                   {"Amount", option->Amount},
                   {"AmountCurrency", option->AmountCurrency},
                   {"TopUpType", option->TopUpType}};
    }
    bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                std::string(CoreAnalyticEvents::Shop::TransactionStarted), std::move(clicked));
    // The value -1 means that no processing popup is open. A second start while one is open logs
    // an error, keeps that popup and still goes on to the service.
    if (_paymentProcessingPopupID != -1) {
        Utils::CustomLogger::LogError(this,
                                      "Attempting to Show PaymentInitializingPopup when type already exists");
    } else {
        auto dto = std::make_shared<UI::Managers::Popups::LoadingPopupDTO>();
        dto->Message = "Processing Payment";
        dto->ShowText = true;
        dto->HasCloseButton = false;
        dto->PushThisOverCurrentElement = true;
        dto->Priority = ProcessingPopupPriority;
        dto->ContextId = PopupContextNames;
        // Kept before the push, because ClosePaymentProcessingPopup can close this popup only by
        // its id.
        _paymentProcessingPopupID = dto->UniqueID();
        bus.Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(Popups::PaymentProcessingPopup), dto);
    }
    // Counted before the call, so an outcome reported from inside StartMakingTopUp finds its start
    // counted and EndReport can close the popup.
    ++_startsRunning;
    _inAppPurchaseTopUpService->StartMakingTopUp(option);
}

// --- outcomes

void InAppPurchaseManager::CreditPurchase(const std::shared_ptr<TopUpOption>& option,
                                          const std::shared_ptr<NativePurchaseReceipt>& receipt) {
    auto& bus = EventManager::Instance();
    const auto record = SavedRecord();
    // The preconditions, here and on the balances below, are tested before anything changes, so
    // these two exceptions leave balances and record untouched. A repeated transaction is not
    // detected in this method; IsTransactionCredited answers that and has to be asked beforehand.
    if (!record || !option || !receipt || receipt->TransactionID.empty()) {
        throw Platform::InvalidOperationException(
            "The purchase cannot be credited: no saved record or receipt.");
    }
    // Without a live currencies manager an increment would be lost while the purchase counted as credited.
    if (!bus.Request<std::shared_ptr<Currencies::Currencies>>(
            CoreEvents::Currencies::Request_AllCurrencyBalances)) {
        throw Platform::InvalidOperationException(
            "The purchase cannot be credited: the balances are not loaded.");
    }
    // An absent list grants nothing, as an empty one does.
    if (option->Bonuses) {
        for (const auto& bonus : *option->Bonuses) {
            bus.Trigger(CoreEvents::Currencies::Trigger_IncrementBalance, bonus.BonusCurrencyType,
                        bonus.BonusAmount);
        }
    }
    // From here on IsTransactionCredited answers true for this id, and after a restart too once
    // the record is saved.
    record->CPTI.insert(receipt->TransactionID);
    // Only non-consumables are remembered by product id. SetUpInAppPurchaseService passes this set
    // to the service at the next start as already processed, which would be wrong for a consumable
    // that can be bought again.
    if (receipt->ProductType == ProductType::NonConsumable && !receipt->ProductID.empty()) {
        record->PNCPI.insert(receipt->ProductID);
    }
    // The unlocks are part of the credit: owed until their owners have saved them.
    if (option->FeatureUnlock) {
        // One timestamp serves the unlocks of this purchase; IsFeatureSaved later measures the end
        // of a timed removal from it.
        const auto now = NetworkTime();
        for (const auto& unlock : *option->FeatureUnlock) {
            if (unlock) {
                record->OFU.push_back({receipt->TransactionID, unlock->Item1, unlock->Item2, now});
            }
        }
    }
    // The balances (kept in step by the saved user-data manager), the credited id and the owed features reach
    // the disk together.
    if (!_saveRecordNow || !_saveRecordNow()) {
        // The immediate save failed or is not available. An ordinary save is requested as a second
        // attempt, and the exception tells the service that this credit is not confirmed on disk.
        bus.Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
        throw Platform::IOException("The credited purchase could not be saved.");
    }
    // Sent only after the save, so a crash between the two leaves the unlocks owed in the record
    // and the next initialization sends them again.
    SendOwedFeatureUnlocks(receipt->TransactionID);
}

void InAppPurchaseManager::RecordSubmitted(const std::string& transactionId) {
    const auto record = SavedRecord();
    if (!record || transactionId.empty()) {
        throw Platform::InvalidOperationException("The validation cannot be recorded: no saved record.");
    }
    // The second member is false for an id that is already in the set, and then no new write is
    // made.
    if (!record->SPTI.insert(transactionId).second) {
        return;
    }
    if (!_saveRecordNow || !_saveRecordNow()) {
        EventManager::Instance().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
        throw Platform::IOException("The validation could not be recorded.");
    }
}

bool InAppPurchaseManager::WasSubmitted(const std::string& transactionId) const {
    const auto record = SavedRecord();
    // A missing record and an empty id both answer false, the same as an id that was never
    // submitted.
    return record && !transactionId.empty() && record->SPTI.contains(transactionId);
}

void InAppPurchaseManager::SendOwedFeatureUnlocks(const std::string& transactionId) {
    const auto record = SavedRecord();
    if (!record || record->OFU.empty()) {
        return;
    }
    // Iterates over a copy, because a dispatched unlock can run handlers that change the record's
    // own list.
    const auto owed = record->OFU;
    for (const auto& unlock : owed) {
        // One saved before a crash took the owed mark's removal with it is not sent again: a timed removal
        // sent again would move its end.
        const bool kept =
            unlock.F == NoForcedAds || unlock.F == NoForcedAds5Days || unlock.F == NoForcedAdsXDays;
        // An empty id selects the unlocks of all transactions, as at initialization; a given id
        // limits the sending to that purchase.
        if ((transactionId.empty() || unlock.TI == transactionId) &&
            !(kept && IsFeatureSaved(unlock, *record))) {
            DispatchFeatureUnlock(unlock.F, unlock.V);
        }
    }
    // The flag makes DoUpdate look again later, since an owner may save its feature only after
    // this call. The immediate clearing handles what is already saved and lowers the flag again if
    // nothing remains.
    _awaitingFeatureSaves = true;
    ClearSavedFeatureUnlocks();
}

bool InAppPurchaseManager::ClearSavedFeatureUnlocks() {
    const auto record = SavedRecord();
    if (!record) {
        return false;
    }
    // Comparing the size before and after tells whether an entry was removed. Only then is a save
    // triggered, so the repeated calls from DoUpdate do not write each time.
    const auto before = record->OFU.size();
    std::erase_if(record->OFU, [&record](const auto& owed) { return IsFeatureSaved(owed, *record); });
    // Tested before the early return, so a list that was already empty also stops the polling.
    if (record->OFU.empty()) {
        _awaitingFeatureSaves = false;
    }
    if (record->OFU.size() == before) {
        return false;
    }
    // With the feature in the same record: one write carries both.
    EventManager::Instance().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
    return true;
}

void InAppPurchaseManager::DoUpdate() {
    // The flag spares the record lookup in updates where no unlock is waiting to be saved.
    if (_awaitingFeatureSaves && IsInitialized() && !IsDisposed()) {
        ClearSavedFeatureUnlocks();
    }
}

bool InAppPurchaseManager::IsTransactionCredited(const std::string& transactionId) const {
    const auto record = SavedRecord();
    return record && !transactionId.empty() && record->CPTI.contains(transactionId);
}

void InAppPurchaseManager::OnInAppPurchaseTopUpSuccess(
    const std::shared_ptr<InAppPurchaseServiceTopUpSuccessDTO>& dto) {
    auto& bus = EventManager::Instance();
    const auto option = dto ? dto->TopUpOption : nullptr;
    if (option) {
        const auto bonus = option->GetMainCurrencyBonus();
        bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                    std::string(CoreAnalyticEvents::Shop::TransactionCompleted),
                    PropertyLogList{{"Id", option->Id},
                                    {"Amount", option->Amount.ToString()},
                                    {"Bonus", bonus.BonusAmount.ToString()},
                                    {"BonusType", CurrencyName(bonus.BonusCurrencyType)},
                                    {"Product_ID", option->InAppPurchaseId().value_or("")},
                                    {"Currency", option->CurrecnyISO},
                                    {"OrderID", dto->PurchaseReceipt ? dto->PurchaseReceipt->TransactionID
                                                                     : std::string()}});
        auto success = std::make_shared<TopUpSuccessDTO>();
        success->IsPurchasedOnStart = dto->IsProductPurchasedOnStart;
        success->TopUpOptionID = option->Id;
        bus.Trigger(CoreEvents::Payments::TopUp::Trigger_OnTopUpSuccess, success);
        // The bonuses, the bought non-consumable and the unlocks were credited and saved (and the unlocks
        // sent) before the store confirmed.
        auto popup = std::make_shared<UI::Managers::Popups::DepositSuccessPopupDTO>();
        popup->TopUpOption = option;
        popup->Priority = ProcessingPopupPriority;
        popup->ContextId = PopupContextNames;
        popup->PushThisOverCurrentElement = true;
        bus.Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(Popups::IAPSuccessPopup), popup);
    } else {
        Utils::CustomLogger::LogError(
            this, "InAppPurchaseManager TryPersistTransaction. inAppPurchaseServiceTopUpSuccessDTO is null.");
    }
    // Both branches end here, so a success without an option still releases its start. A null dto
    // counts as the end of a started purchase.
    EndReport(!(dto && dto->IsProductPurchasedOnStart));
}

void InAppPurchaseManager::DispatchFeatureUnlock(const std::string& feature, const std::string& value) {
    // A listener's exception is logged and goes no further, so SendOwedFeatureUnlocks continues
    // with the remaining unlocks and CreditPurchase does not fail after its save.
    try {
        EventManager::Instance().Trigger(CoreEvents::Payments::TopUp::Trigger_FeatureUnlocked, feature,
                                         value);
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(
            this, fmt::format("PaymentsManager: An exception occurred while dispatching the "
                              "Trigger_FeatureUnlocked event. Exception: {0}",
                              e.what()));
    }
}

void InAppPurchaseManager::OnInAppPurchaseTopUpFailed(const std::shared_ptr<ServiceTopUpErrorDTO>& dto) {
    auto& bus = EventManager::Instance();
    // A null dto is still reported as a failure, with an empty error text and the blank properties
    // of OutcomeProperties.
    const std::string error = dto ? dto->Error : std::string();
    Utils::CustomLogger::LogError(this, "OnInAppPurchaseTopUpFailed: " + error);
    auto properties = OutcomeProperties(dto ? dto->TopUpOption : nullptr);
    properties.push_back({"Error", error});
    bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                std::string(CoreAnalyticEvents::Shop::TransactionFailed), std::move(properties));
    bus.Trigger(CoreEvents::Payments::TopUp::Trigger_OnTopUpFailed, error);
    auto popup = std::make_shared<UI::Managers::Popups::ModalPopupDTO>();
    popup->Title = "Purchase error";
    popup->Message = "Your purchase could not be completed. " + error + "\nError code: 00001";
    popup->ButtonText = "Close";
    popup->HasCloseButton = true;
    popup->PushThisOverCurrentElement = true;
    popup->Priority = ErrorPopupPriority;
    bus.Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(Popups::ModalPopup), popup);
    EndReport(!(dto && dto->IsProductPurchasedOnStart));
}

void InAppPurchaseManager::OnInAppPurchaseTopUpCanceled(const std::shared_ptr<ServiceTopUpCanceledDTO>& dto) {
    auto& bus = EventManager::Instance();
    bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                std::string(CoreAnalyticEvents::Shop::TransactionCancelled),
                OutcomeProperties(dto ? dto->TopUpOption : nullptr));
    // A cancellation shares the failure event but carries no error argument, and it shows no error
    // popup.
    bus.Trigger(CoreEvents::Payments::TopUp::Trigger_OnTopUpFailed);
    // ServiceTopUpCanceledDTO has no on-start flag, so a cancellation counts as the end of a
    // started purchase.
    EndReport(true);
}

void InAppPurchaseManager::EndReport(bool fromStart) {
    // With two starts running and one outside delivery, the delivery's report leaves the count at
    // 2, the first outcome makes it 1, and the second makes it 0 and closes the popup. The test
    // against 0 keeps a surplus report from making the count negative.
    if (fromStart && _startsRunning > 0) {
        --_startsRunning;
    }
    // A delivery's report, or one start's of two, must not uncover a purchase still running.
    if (_startsRunning == 0) {
        ClosePaymentProcessingPopup();
    }
}

void InAppPurchaseManager::ClosePaymentProcessingPopup() {
    EventManager::Instance().Trigger(CoreEvents::UI::Trigger_ClosePopup, _paymentProcessingPopupID);
    // Back to the "none open" value, so the next StartMakingTopUp shows a new popup.
    _paymentProcessingPopupID = -1;
}

} // namespace VIDazedize::Managers::Payments
