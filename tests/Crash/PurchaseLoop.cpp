/*
 * Hosts the record, currency and purchase managers in one process, with listeners on the event bus
 * answering the requests that other managers would. Paths, network and listeners are set up first,
 * then frames run until the managers are ready, and the mode acts only after leftovers of an
 * earlier kill have had their time to settle. The store's ledger and the saved record carry state
 * from one run to the next, while standard output carries the results to the parent. Waits here
 * run frames, because the managers advance only through them.
 */
#include "Crash/PurchaseLoop.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Currency/CurrenciesManager.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LifecycleEvents/LifecycleEventRaiser.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/LocalSession/PersistentUserDataManager.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/Managers/Payments/InAppPurchaseManager.h"
#include "Core/Managers/Payments/TopUpService/InAppDetailedStoreListener.h"
#include "Core/Managers/Payments/TopUpService/InAppPurchaseTopUpService.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/CurrenciesSettingsBase.h"
#include "Core/Settings/PaymentsSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Sdk/Store.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/Prefs.h"
#include "Scripts/PlatformCore/Mediators/IAPMediator.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace CrashTests {

using namespace VIDazedize;
using Events::CoreEvents;
using Managers::RequestHandler;

namespace {

// Goes straight to the descriptor instead of through a buffered stream, so a line sent before the
// kill is not lost with the process.
void Write(const std::string& line) {
    const std::string text = line + "\n";
    // One write per line: a kill never leaves half a line behind in the pipe.
    (void)::write(STDOUT_FILENO, text.data(), text.size());
}

struct Game {
    std::shared_ptr<
        Managers::LocalSession::PersistentUserDataManager<Managers::LocalSession::PersistentUserDataDTO>>
        record;
    std::shared_ptr<Managers::Currencies::CurrenciesManager> currencies;
    std::shared_ptr<Managers::Payments::InAppPurchaseManager> purchases;

    // The managers update in the order they depend on each other: record, currencies, purchases.
    // The game clock moves a fixed thirtieth of a second per frame, however long the wait really
    // took, so 30 frames make one game second.
    void Frame(Platform::Application& app) {
        app.WaitForMainThreadWork(0.005);
        app.AdvanceSeconds(1.0 / 30.0);
        record->DoUpdate();
        currencies->DoUpdate();
        purchases->DoUpdate();
    }
};

Platform::Decimal Coins() {
    return Managers::EventManager::Instance().Request<Platform::Decimal>(
        CoreEvents::Currencies::Request_CurrencyBalance, Managers::Currencies::CurrencyType::PlayMoneyCoins);
}

std::string Text(const Platform::Decimal& value) {
    return value.ToString();
}

// Asks the bus at each call instead of keeping a pointer. Callers check the answer for null before
// they read it.
std::shared_ptr<Managers::LocalSession::PersistentUserDataDTO> Record() {
    return Managers::EventManager::Instance()
        .Request<std::shared_ptr<Managers::LocalSession::PersistentUserDataDTO>>(
            CoreEvents::PersistentUserData::Request_GetPUDObject);
}

} // namespace

std::optional<PurchaseMode> PurchaseModeNamed(const std::string& name) {
    const std::pair<const char*, PurchaseMode> modes[] = {{"settle", PurchaseMode::Settle},
                                                          {"buy", PurchaseMode::Buy},
                                                          {"two-pending", PurchaseMode::TwoPending},
                                                          {"fail-then-buy", PurchaseMode::FailThenBuy},
                                                          {"two-starts", PurchaseMode::TwoStarts}};
    for (const auto& [word, mode] : modes) {
        if (name == word) {
            return mode;
        }
    }
    return std::nullopt;
}

int RunPurchaseLoop(const PurchaseChildSetup& setup, PurchaseMode mode) {
    // Log records are dropped here, since the parent parses this process's standard output line by
    // line.
    Platform::Console::SetSink([](const Platform::LogRecord&) {});
    // The data path is set before the application, the preferences and the managers are created,
    // so that they start out with this run's folder.
    Platform::Files::SetPersistentDataPath(Platform::Files::Combine(setup.folder, "game"));
    Platform::Application app;
    Platform::Prefs::AttachTo(app);
    Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
    Settings::BuildConfiguration configuration;
    configuration.BackendBaseAddress = setup.baseUrl;
    configuration.TopUpServiceAddress = setup.baseUrl;
    Settings::BuildConfiguration::SetCurrent(configuration);
    Platform::HttpClient::SetCaBundle(setup.caBundle);
    Platform::HttpClient::SetTrustedHosts({"127.0.0.1"});
    Network::Networking::Instance().SetJWTAuthorization(setup.token);
    Managers::LifecycleEvents::LifecycleEventRaiser::StaticInitializeBeforeSceneLoad();
    // The parent opens this same ledger file with the same key to work out what was charged, so
    // the path has to match the one in PurchaseCrashTest. Being on disk, the ledger lets the next
    // child find charges that a killed one left pending.
    auto store = std::make_shared<Platform::LocalStore>(
        Platform::Files::Combine(setup.folder, "store/ledger.json"), setup.receiptKey);
    Platform::Store::SetCurrent(store);

    // What the settings and login managers would answer.
    auto& bus = Managers::EventManager::Instance();
    auto payments = std::make_shared<Settings::PaymentsSettingsBase>();
    auto currencySettings = std::make_shared<Settings::CurrenciesSettingsBase>();
    auto user = std::make_shared<Managers::Auth::User>();
    // The same id the parent issues the bearer token for; the two have to agree.
    user->UserId = "crash-player";
    // The handlers and listeners below are registered under this object's address, so it is
    // declared ahead of them and lives until the function returns.
    Platform::Object owner;
    // These answers are registered before any manager starts initializing, so a request made
    // during startup already finds its listener.
    bus.SetRequestListener(CoreEvents::VIDazedizeAppSettings::Request_GetPaymentsSettings,
                           RequestHandler(&owner, "payments", [payments](const Platform::ArgsPtr&) {
                               return Platform::Value(payments);
                           }));
    bus.SetRequestListener(CoreEvents::VIDazedizeAppSettings::Request_GetCurrencySettings,
                           RequestHandler(&owner, "currencies", [currencySettings](const Platform::ArgsPtr&) {
                               return Platform::Value(currencySettings);
                           }));
    bus.SetRequestListener(
        CoreEvents::Authentication::Request_LoggedUser,
        RequestHandler(&owner, "user", [user](const Platform::ArgsPtr&) { return Platform::Value(user); }));
    bus.SetRequestListener(
        CoreEvents::Authentication::Request_GetIsFirstSession,
        RequestHandler(&owner, "first", [](const Platform::ArgsPtr&) { return Platform::Value(false); }));
    bus.SetRequestListener(CoreEvents::Time::Request_NetworkTime,
                           RequestHandler(&owner, "time", [](const Platform::ArgsPtr&) {
                               // Real time, not the game clock that Frame advances.
                               return Platform::Value(Platform::DateTime::UtcNow());
                           }));
    // The purchased-feature mediator as the game registers it, and the ad manager's part: a removal for good
    // is saved in the record.
    auto mediator = std::make_shared<ZiB::Mediators::IAPMediator>();
    mediator->InitializeEvents();
    // Settle reports the ad removal as saved only if both fields hold: BNRAFU true and RAAD at its
    // maximum. The trigger then asks for the record to be saved; changing the fields alone would
    // leave them in memory.
    Managers::EventListener onBlock(&owner, "block", [](const Platform::ArgsPtr& args) {
        const bool block = Utils::Extensions::GetNextArgAndDispose<bool>(args);
        if (const auto record = Record()) {
            record->BNRAFU = block;
            record->RAAD = Platform::DateTime::MaxValue;
            Managers::EventManager::Instance().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
        }
    });
    bus.AddEventListener(CoreEvents::Advertisements::Trigger_BlockAdsForUser, onBlock);

    Game game;
    game.record = std::make_shared<
        Managers::LocalSession::PersistentUserDataManager<Managers::LocalSession::PersistentUserDataDTO>>();
    game.currencies = std::make_shared<Managers::Currencies::CurrenciesManager>();
    // A weak pointer, so the purchase manager's callback does not keep the record manager alive.
    // Once that manager is gone the callback answers false, the same as for a save that did not
    // succeed.
    std::weak_ptr<Managers::LocalSession::DurableRecordSave> saver = game.record;
    game.purchases = std::make_shared<Managers::Payments::InAppPurchaseManager>([saver] {
        const auto owner = saver.lock();
        return owner && owner->SaveNow();
    });
    // Dependencies are declared before the first StartInitializing, matching the update order in
    // Frame.
    game.currencies->DependsOn({game.record});
    game.purchases->DependsOn({game.record, game.currencies});
    game.record->StartInitializing();
    game.currencies->StartInitializing();
    game.purchases->StartInitializing();
    // Waits for the store listener as well as the manager, for at most 3000 frames, which is 100
    // seconds of game clock. Only a manager that is still not initialized ends the run with code
    // 4.
    for (int i = 0; i < 3000 && !(game.purchases->IsInitialized() &&
                                  Payments::InAppDetailedStoreListener::IsInitialized());
         ++i) {
        game.Frame(app);
    }
    if (!game.purchases->IsInitialized()) {
        return 4;
    }
    // What the store still holds comes now; it is settled (validated, credited, confirmed) before going on.
    const auto left = [&] {
        // The sum is a measure of unfinished work, not a count of purchases: one charge held by
        // the store, with its option still remembered and one entry in OFU, gives 3. Only zero
        // means settled.
        const auto& pending = game.purchases->Service()->PendingTopUpOption();
        const auto record = Record();
        return store->Pending().size() + (pending ? 1u : 0u) + (record ? record->OFU.size() : 0u);
    };
    // An upper bound only: under a loaded machine the bank's answers can take tens of seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // The limit uses the steady clock because the backend answers in real time, while game time
    // runs with the frames. Running out is no error here: Settle then writes a count above 0,
    // which the parent's check rejects.
    while (left() > 0 && std::chrono::steady_clock::now() < deadline) {
        game.Frame(app);
    }
    // The count can reach zero in the middle of follow-up work, so ten more frames run before the
    // balance and the record are read.
    for (int i = 0; i < 10; ++i) {
        game.Frame(app);
    }
    if (mode == PurchaseMode::Settle) {
        const auto record = Record();
        const bool adsRemoved = record && record->BNRAFU && record->RAAD == Platform::DateTime::MaxValue;
        // The parent reads the fields by position, split at spaces: "settled 1500 0 1" means 1500
        // coins, nothing left and the ad removal saved.
        Write("settled " + Text(Coins()) + " " + std::to_string(left()) + " " + (adsRemoved ? "1" : "0"));
        game.record->Dispose();
        return 0;
    }

    // Looks up by the option's own id. The store books charges under InAppPurchaseId instead,
    // which is why the modes below pass that one to the store.
    const auto optionWithId = [&](const char* id) {
        for (const auto& candidate : game.purchases->TopUpOptions()) {
            if (candidate->Id == id) {
                return candidate;
            }
        }
        return std::shared_ptr<Payments::TopUpOption>();
    };
    const auto coins = optionWithId(PurchaseOptionId);
    const auto noAds = optionWithId(NoAdsOptionId);
    // Both options are required whatever the mode, so a missing one ends the child with code 5
    // before "ready" is written.
    if (!coins || !noAds) {
        return 5;
    }
    // Any outcome raises reports, but only a success raises successes: the first ends the wait in
    // FailThenBuy, the second drives the "bought" lines.
    int reports = 0;
    int successes = 0;
    Managers::EventListener onSuccess(&owner, "success", [&](const Platform::ArgsPtr&) {
        ++reports;
        ++successes;
    });
    Managers::EventListener onFailure(&owner, "failure", [&](const Platform::ArgsPtr&) { ++reports; });
    // Added only after the settling above, so purchases finished there are not reported as bought
    // in this run.
    bus.AddEventListener(CoreEvents::Payments::TopUp::Trigger_OnTopUpSuccess, onSuccess);
    bus.AddEventListener(CoreEvents::Payments::TopUp::Trigger_OnTopUpFailed, onFailure);
    const auto start = [&](const std::shared_ptr<Payments::TopUpOption>& option) {
        bus.Trigger(CoreEvents::Payments::TopUp::Trigger_StartMakingTopUp, option);
    };
    // Written before the mode acts, because the parent starts its random pause at this line. In
    // its first run it also takes this balance as the start for all later sums.
    Write("ready " + Text(Coins()));
    switch (mode) {
    case PurchaseMode::Buy:
        start(coins);
        break;
    case PurchaseMode::TwoPending:
        // Charged elsewhere while the game runs: two deliveries of one pack, validated side by side.
        store->DeliverOutsidePurchase(*coins->InAppPurchaseId());
        store->DeliverOutsidePurchase(*coins->InAppPurchaseId());
        break;
    case PurchaseMode::FailThenBuy: {
        // The bank refuses the first validation; the charge stays pending and the player buys again.
        Network::Networking::Instance().SetJWTAuthorization("not-a-token");
        start(coins);
        // The refused token has to stay in place until the first outcome is reported; restoring it
        // earlier could let that validation pass. There is no time limit, so without a report the
        // wait lasts until the parent's kill.
        while (reports == 0) {
            game.Frame(app);
        }
        Network::Networking::Instance().SetJWTAuthorization(setup.token);
        start(coins);
        break;
    }
    case PurchaseMode::TwoStarts: {
        // A non-consumable is sold once: the ad removal only while it was never charged.
        bool noAdsCharged = false;
        // The ledger outlives the process, so earlier runs count too. Until the ad removal is
        // charged, this mode starts it and the pack; from then on it starts the pack twice. No
        // frame runs between the two starts.
        for (const auto& charge : store->Charges()) {
            noAdsCharged = noAdsCharged || charge.productId == *noAds->InAppPurchaseId();
        }
        start(noAdsCharged ? coins : noAds);
        start(coins);
        break;
    }
    // Settle has already returned above; the case only completes the switch.
    case PurchaseMode::Settle:
        break;
    }
    // One frame can bring several successes. If successes goes from 0 to 2, two lines are written,
    // both with the balance after the second. The loop has no exit, so the locals captured by
    // reference stay valid until the kill.
    for (int seen = 0;;) {
        game.Frame(app);
        for (; seen < successes; ++seen) {
            Write("bought " + Text(Coins()));
        }
    }
}

} // namespace CrashTests
