/*
 * Sets up a purchase manager with its real store listener over a local store and a local backend,
 * and plays the rest of the game on the event bus. Requests for settings, user, record and
 * balances are answered from the fixture's fields, while triggers for coins, popups, analytics and
 * results are collected in lists that the tests read. A test normally calls
 * StartAndWaitForTheStore, then Buy, and StartAgain for a restart. The manager's saves go through
 * a callback that can be made to fail, and this is how the order of credit, save and confirmation
 * is checked.
 */
#pragma once

#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Currency/Currencies.h"
#include "Core/Managers/LifecycleEvents/LifecycleEventRaiser.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/Network/NetworkManager.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/Managers/Payments/InAppPurchaseManager.h"
#include "Core/Managers/Payments/TopUpService/InAppDetailedStoreListener.h"
#include "Core/Managers/Payments/TopUpService/InAppPurchaseTopUpService.h"
#include "Core/Managers/Payments/TopUpService/NativePurchaseReceipt.h"
#include "Core/Managers/UI/PopupDTOs/DepositSuccessPopupDTO.h"
#include "Core/Managers/UI/PopupDTOs/LoadingPopupDTO.h"
#include "Core/Managers/UI/PopupDTOs/ModalPopupDTO.h"
#include "Core/Settings/PaymentsSettingsBase.h"
#include "Core/Support/LocalBackend.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Backend/PaymentRoutes.h"
#include "Platform/Sdk/HostedServices.h"
#include "Platform/Sdk/Store.h"
#include "Platform/Storage/Prefs.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace PaymentsTests {

using namespace Platform;
using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Managers::InternetConnection::NetworkManager;
using VIDazedize::Managers::LifecycleEvents::LifecycleEventRaiser;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using VIDazedize::Managers::Payments::InAppPurchaseManager;
using VIDazedize::Payments::InAppDetailedStoreListener;
using VIDazedize::Payments::InAppPurchaseTopUpService;
using VIDazedize::Payments::TopUpOption;
using VIDazedize::Payments::TopUpSuccessDTO;
using VIDazedize::Settings::PaymentsSettingsBase;
using VIDazedize::UI::Managers::Popups::DepositSuccessPopupDTO;
using VIDazedize::UI::Managers::Popups::LoadingPopupDTO;
using VIDazedize::UI::Managers::Popups::ModalPopupDTO;
using VIDazedize::Utils::Extensions;

using Option = std::shared_ptr<TopUpOption>;

// A popup as it was asked for on the bus. The data keeps its base type, so a test casts it to the
// popup class it expects and should check the cast before using it.
struct Pushed {
    std::string name;
    std::shared_ptr<Object> dto;
};

// The manager over the real store listener, the store in test mode and the backend stand-in's bank; the
// balances, the saved record and the popups are the bus's, recorded here.
class InAppPurchaseManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        // SetUp can run several times on one object. A code left from an earlier run would end the
        // wait in Start at once, before the new manager is live.
        failedCodes.clear();
        LifecycleEventRaiser::ResetForTests();
        LifecycleEventRaiser::StaticInitializeBeforeSceneLoad();
        raiser = LifecycleEventRaiser::Instance();
        RunFrames(1);
        InAppDetailedStoreListener::ResetForTests();
        CoreTests::StartLocalBackend(server);
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        VIDazedize::Network::Networking::Instance().ResetForTests();
        // The token is issued for the same player id as the user object below, so the backend and
        // the manager speak of the same player.
        VIDazedize::Network::Networking::Instance().SetJWTAuthorization(server.IssueToken("player-1"));
        NewStore();
        // The bank's books lie in the test's folder, beside the store's ledger, so both can be
        // removed when a case needs to begin with nothing.
        server.Payments().SetLedgerPath(folder.File("bank.json"));
        settings = std::make_shared<PaymentsSettingsBase>();
        user = std::make_shared<VIDazedize::Managers::Auth::User>();
        user->UserId = "player-1";
        record = std::make_shared<PersistentUserDataDTO>();
        balances = std::make_shared<VIDazedize::Managers::Currencies::Currencies>();
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetPaymentsSettings,
               [this] { return Value(settings); });
        Answer(CoreEvents::Authentication::Request_LoggedUser, [this] { return Value(user); });
        Answer(CoreEvents::PersistentUserData::Request_GetPUDObject, [this] { return Value(record); });
        Answer(CoreEvents::Currencies::Request_AllCurrencyBalances, [this] { return Value(balances); });
        // Arguments are taken in the order they were sent, first the currency and then the amount,
        // and the last read also disposes of them. A currency not seen before starts from zero.
        Listen(CoreEvents::Currencies::Trigger_IncrementBalance, [this](const ArgsPtr& args) {
            const auto type = Extensions::GetNextArg<CurrencyType>(args);
            coins[type] = coins[type] + Extensions::GetNextArgAndDispose<Decimal>(args);
        });
        Listen(CoreEvents::UI::Trigger_PushPopup, [this](const ArgsPtr& args) {
            Pushed push;
            push.name = Extensions::GetNextArg<std::string>(args);
            push.dto = Extensions::GetNextArgAndDispose<std::shared_ptr<Object>>(args);
            pushed.push_back(std::move(push));
        });
        Listen(CoreEvents::UI::Trigger_ClosePopup, [this](const ArgsPtr& args) {
            closed.push_back(Extensions::GetNextArgAndDispose<int>(args));
        });
        Listen(CoreEvents::Analytics::Trigger_AnalyticEvent, [this](const ArgsPtr& args) {
            const auto name = Extensions::GetNextArg<std::string>(args);
            // Only shop events are kept, so other managers' analytics do not disturb the lists
            // that tests compare.
            if (name.rfind("AnalyticsEvent.Shop.", 0) == 0) {
                analytics.push_back({name, Extensions::GetNextArgAndDispose<PropertyLogList>(args)});
            }
        });
        Listen(CoreEvents::Payments::TopUp::Trigger_OnTopUpSuccess, [this](const ArgsPtr& args) {
            successes.push_back(Extensions::GetNextArgAndDispose<std::shared_ptr<TopUpSuccessDTO>>(args));
        });
        Listen(CoreEvents::Payments::TopUp::Trigger_OnTopUpFailed, [this](const ArgsPtr& args) {
            // A failure can come without a reason. The marker keeps it in the list, so it is still
            // counted and cannot be confused with an empty text.
            failures.push_back(args && args->Length() > 0
                                   ? Extensions::GetNextArgAndDispose<std::string>(args)
                                   : std::string("<none>"));
        });
        Listen(CoreEvents::CoreEngine::Trigger_ManagerFailed, [this](const ArgsPtr& args) {
            failedCodes.push_back(Extensions::GetNextArgAndDispose<int>(args));
        });
    }

    void TearDown() override {
        // The manager goes first, while the bus, the store and the backend it uses are still
        // there. Some tests may never have started one, hence the check.
        if (manager) {
            manager->Dispose();
            manager.reset();
        }
        RunFrames(2);
        InAppDetailedStoreListener::ResetForTests();
        Store::ResetForTests();
        HostedServices::ResetForTests();
        CoreTests::StopLocalBackend(server);
        raiser.reset();
        CoreTestFixture::TearDown();
        LifecycleEventRaiser::ResetForTests();
        Prefs::DeleteAll();
    }

    // Opens a new store object on the same ledger file with the same key, so charges made through
    // the previous object are still known. The bank takes its key from the store, which keeps the
    // two in agreement about receipts.
    void NewStore() {
        store = std::make_shared<LocalStore>(folder.File("store/ledger.json"), "receipt-key-of-the-test");
        Store::SetCurrent(store);
        server.Payments().SetReceiptKey(store->ReceiptKey());
    }

    // The handler is registered under this fixture and the text of the key. Unanswer has to build
    // its handler from the same two, since it passes a different function body.
    void Answer(VIDazedize::Managers::EventKey key, std::function<Value()> answer) {
        Bus().SetRequestListener(key, RequestHandler(this, std::string(key.Text()),
                                                     [answer](const ArgsPtr&) { return answer(); }));
    }
    void Unanswer(VIDazedize::Managers::EventKey key) {
        Bus().ClearRequestListener(
            key, RequestHandler(this, std::string(key.Text()), [](const ArgsPtr&) { return Value(); }));
    }
    void Listen(VIDazedize::Managers::EventKey key, std::function<void(const ArgsPtr&)> listener) {
        Bus().AddEventListener(key, EventListener(std::move(listener)));
    }

    // A manager whose saved-record writes succeed as `saveWorks` says (and a credit's, one that carries a
    // newly credited transaction, as `creditSaveWorks` says too), started until it is live (or failed).
    void Start() {
        manager = std::make_shared<InAppPurchaseManager>([this] {
            // A save counts as a credit when the number of credited transactions differs from that
            // of the last successful save. Going from 0 to 1 is a credit; the next save, with 1 on
            // both sides, is not.
            const bool credit = record->CPTI.size() != savedCredits;
            if (credit) {
                // The store still holds the purchase while the credit is written.
                pendingAtSave.push_back(store->Pending().size());
            }
            if (!saveWorks || (credit && !creditSaveWorks)) {
                return false;
            }
            // Moved only on success, so a credit whose save failed is still seen as a credit when
            // it is tried again.
            savedCredits = record->CPTI.size();
            return true;
        });
        manager->StartInitializing();
        // The wait also ends when the manager reports a failure, so returning from here does not
        // mean that it is live. Callers check IsInitialized where they need it.
        ASSERT_TRUE(Pump([this] { return manager->IsInitialized() || !failedCodes.empty(); }))
            << Log().Dump();
    }
    void StartAndWaitForTheStore() {
        Start();
        ASSERT_TRUE(manager->IsInitialized()) << Log().Dump();
        // The manager can be live before the store connection is up, so the two are awaited one
        // after the other.
        ASSERT_TRUE(Pump([] { return InAppDetailedStoreListener::IsInitialized(); }));
        RunFrames(3);
    }

    // The game's next start: a new manager and store connection over the same store books and record.
    void StartAgain() {
        // Only the manager, the listener's static state and the store object are replaced. The
        // record, the bank, the bus listeners and savedCredits stay, as they stand for what a
        // restart finds. The old manager is disposed before the listener is reset, and the new
        // store is in place before the next manager starts.
        manager->Dispose();
        manager.reset();
        InAppDetailedStoreListener::ResetForTests();
        NewStore();
        StartAndWaitForTheStore();
    }

    // Needs a started manager, because the options are read from it. An id that is not on offer
    // gives null.
    Option OptionWithId(const std::string& id) {
        for (const auto& option : manager->TopUpOptions()) {
            if (option->Id == id) {
                return option;
            }
        }
        return nullptr;
    }

    // Starts the option and runs until the purchase has been reported one way or the other.
    void Buy(const Option& option) {
        // The end of a purchase is seen by the processing popup being closed. Counting from the
        // present size keeps the closings of earlier purchases from ending the wait too soon.
        const size_t before = closed.size();
        Bus().Trigger(CoreEvents::Payments::TopUp::Trigger_StartMakingTopUp, option);
        AdvanceSeconds(2.1); // the service's pause before the store
        ASSERT_TRUE(Pump([&] { return closed.size() > before; })) << Log().Dump();
    }

    std::vector<std::string> AnalyticsNames() const {
        std::vector<std::string> names;
        for (const auto& [name, properties] : analytics) {
            names.push_back(name);
        }
        return names;
    }

    // Declared first and so destroyed last, after the store and the server whose files lie in it.
    TestSupport::TempDataFolder folder;
    std::shared_ptr<LifecycleEventRaiser> raiser;
    Backend::BackendServer server;
    std::shared_ptr<LocalStore> store;
    std::shared_ptr<PaymentsSettingsBase> settings;
    std::shared_ptr<VIDazedize::Managers::Auth::User> user;
    std::shared_ptr<PersistentUserDataDTO> record;
    std::shared_ptr<VIDazedize::Managers::Currencies::Currencies> balances;
    std::shared_ptr<InAppPurchaseManager> manager;
    bool saveWorks = true;
    bool creditSaveWorks = true;
    size_t savedCredits = 0;
    // One entry for each attempt to save a credit, with the number of purchases the store held at
    // that moment. A zero would mean that the purchase was confirmed before its credit was on
    // disk.
    std::vector<size_t> pendingAtSave;
    // Sums of the increments heard on the bus, not balances read from the manager, so a charge
    // credited twice shows up as a doubled amount.
    std::map<CurrencyType, Decimal> coins;
    std::vector<Pushed> pushed;
    std::vector<int> closed;
    std::vector<std::pair<std::string, PropertyLogList>> analytics;
    std::vector<std::shared_ptr<TopUpSuccessDTO>> successes;
    std::vector<std::string> failures;
    std::vector<int> failedCodes;
};

} // namespace PaymentsTests
