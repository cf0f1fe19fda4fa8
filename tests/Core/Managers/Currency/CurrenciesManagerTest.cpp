/*
 * Checks how currency balances are loaded, changed, announced and reported to analytics. The first
 * fixture answers the manager's requests from its own fields and records two streams: analytic
 * events in events and balance announcements in announced. Tests fill saved or settings, call
 * Start, then act through the bus and compare both streams with the balances asked for. The
 * derived fixture marks the session as the first one and runs a local backend, so the balances
 * come over the network instead of from the saved list.
 */
#include "Core/Managers/Currency/CurrenciesManager.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Settings/CurrenciesSettingsBase.h"
#include "Core/Support/LocalBackend.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Backend/PaymentRoutes.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;
using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Managers::Currencies::Currencies;
using VIDazedize::Managers::Currencies::CurrenciesManager;
using VIDazedize::Managers::Currencies::CurrencyBase;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Settings::CurrenciesSettingsBase;
using VIDazedize::Utils::Extensions;

namespace {

struct Event {
    std::string name;
    PropertyLogList properties;
};

// The record is default-made and therefore silent: filling the saved list adds nothing to
// announced.
CurrencyBase Saved(CurrencyType type, int balance) {
    CurrencyBase record;
    record.CurrencyType = type;
    record.SetBalance(Decimal(balance));
    return record;
}

class CurrenciesManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        settings = std::make_shared<CurrenciesSettingsBase>();
        user = std::make_shared<VIDazedize::Managers::Auth::User>();
        user->UserId = "player-1";
        // An empty list and a null one are different cases: empty means no records, while null
        // makes the manager log an error at its start.
        saved = std::make_shared<std::vector<CurrencyBase>>();
        // These handlers read the fields when asked, so a test may still replace settings, saved
        // or firstSession until it calls Start.
        Bus().SetRequestListener(
            CoreEvents::VIDazedizeAppSettings::Request_GetCurrencySettings,
            RequestHandler(this, "settings", [this](const ArgsPtr&) { return Value(settings); }));
        Bus().SetRequestListener(
            CoreEvents::Authentication::Request_GetIsFirstSession,
            RequestHandler(this, "first", [this](const ArgsPtr&) { return Value(firstSession); }));
        Bus().SetRequestListener(
            CoreEvents::Authentication::Request_LoggedUser,
            RequestHandler(this, "user", [this](const ArgsPtr&) { return Value(user); }));
        Bus().SetRequestListener(
            CoreEvents::Currencies::Request_LoadLocalCurrencyData,
            RequestHandler(this, "saved", [this](const ArgsPtr&) { return Value(saved); }));
        Bus().AddEventListener(CoreEvents::Analytics::Trigger_AnalyticEvent,
                               EventListener([this](const ArgsPtr& args) {
                                   Event event;
                                   // The arguments are read in sequence, name first and properties
                                   // second, and the last read disposes them; swapping the two
                                   // would read the wrong type.
                                   event.name = Extensions::GetNextArg<std::string>(args);
                                   event.properties = Extensions::GetNextArgAndDispose<PropertyLogList>(args);
                                   events.push_back(std::move(event));
                               }));
        Bus().AddEventListener(
            CoreEvents::Currencies::Trigger_BalanceHasChanged, EventListener([this](const ArgsPtr& args) {
                auto copy = Extensions::GetNextArgAndDispose<std::shared_ptr<CurrencyBase>>(args);
                // The announcement comes after the write: a balance asked now is the new one.
                announced.push_back({copy->CurrencyType, copy->Balance(), Balance(copy->CurrencyType)});
            }));
    }

    void TearDown() override {
        if (manager) {
            manager->Dispose();
        }
        CoreTestFixture::TearDown();
    }

    // Returns once the manager is initialised, so the announcements and events of loading are
    // already recorded. Tests that count only later ones clear both lists after this call.
    void Start() {
        manager = std::make_shared<CurrenciesManager>();
        manager->StartInitializing();
        // Waits in real time too: a first session's balances come from the backend stand-in's thread.
        ASSERT_TRUE(Pump([this] { return manager->IsInitialized(); })) << Log().Dump();
    }

    // Yields 0 for a currency without a record, and also when no started manager is there to
    // answer, so a 0 alone does not prove that a record exists.
    Decimal Balance(CurrencyType type) {
        return Bus().Request<Decimal>(CoreEvents::Currencies::Request_CurrencyBalance, type);
    }

    // Returns copies in the order of arrival, so the result stays as it is when events is cleared
    // or grows.
    std::vector<Event> Named(std::string_view name) const {
        std::vector<Event> out;
        for (const auto& event : events) {
            if (event.name == name) {
                out.push_back(event);
            }
        }
        return out;
    }

    // Joins the properties in their given order, for example "TicketsMinor=4;PlayMoneyCoins=9;",
    // so one string comparison checks names, values and order together.
    static std::string Text(const PropertyLogList& properties) {
        std::string text;
        for (const auto& property : properties) {
            text += property.PropertyName + "=" +
                    VIDazedize::Managers::Analytics::PropertyValueText(property.PropertyValue) + ";";
        }
        return text;
    }

    // balance is what the announcement carried, balanceSeenByListener what the manager answered
    // while the announcement was still running. The two differ if a write is announced before it
    // is stored.
    struct Announcement {
        CurrencyType type;
        Decimal balance;
        Decimal balanceSeenByListener;
    };

    std::shared_ptr<CurrenciesSettingsBase> settings;
    std::shared_ptr<VIDazedize::Managers::Auth::User> user;
    std::shared_ptr<std::vector<CurrencyBase>> saved;
    bool firstSession = false;
    std::shared_ptr<CurrenciesManager> manager;
    std::vector<Event> events;
    std::vector<Announcement> announced;
};

} // namespace

TEST_F(CurrenciesManagerTest, ALaterStartLoadsTheSavedListInOrderAndReportsIt) {
    *saved = {Saved(CurrencyType::TicketsMinor, 4), Saved(CurrencyType::PlayMoneyCoins, 0),
              Saved(CurrencyType::PlayMoneyCoins, 9), Saved(CurrencyType::PachinkoBallsGold, 2)};
    // Four saved entries are written one after the other: tickets 0 to 4, coins 0 to 0, coins 0 to
    // 9, gold balls 0 to 2. That gives four announcements, three real changes and three records.
    Start();

    EXPECT_EQ(Decimal(4), Balance(CurrencyType::TicketsMinor));
    // A second saved record of one type writes the same record again.
    EXPECT_EQ(Decimal(9), Balance(CurrencyType::PlayMoneyCoins));
    // Asking for a currency that was never written must not create its record; the count of three
    // below would show a fourth.
    EXPECT_EQ(Decimal(0), Balance(CurrencyType::TicketsMajor));
    auto all =
        Bus().Request<std::shared_ptr<Currencies>>(CoreEvents::Currencies::Request_AllCurrencyBalances);
    ASSERT_TRUE(all);
    ASSERT_EQ(3u, all->AllCurrencies.size()) << "one record per type, never one for an unwritten currency";
    // Records stand in the order of their first write, so the second coins entry does not move
    // coins behind the gold balls.
    EXPECT_EQ(CurrencyType::TicketsMinor, all->AllCurrencies[0].CurrencyType);
    EXPECT_EQ(CurrencyType::PlayMoneyCoins, all->AllCurrencies[1].CurrencyType);
    EXPECT_EQ(CurrencyType::PachinkoBallsGold, all->AllCurrencies[2].CurrencyType);
    EXPECT_EQ(4u, announced.size()) << "every write announces, also an unchanged one";

    const auto updates = Named(CoreAnalyticEvents::General::CurrencyUpdate);
    ASSERT_EQ(3u, updates.size()) << "the zero coins write changes nothing";
    // Amount is the new balance minus the old one, here 4 - 0.
    EXPECT_EQ("CurrencyType=TicketsMinor;Old Balance=0;New Balance=4;Amount=4;", Text(updates[0].properties));
    const auto sync = Named(CoreAnalyticEvents::Currency::SyncBalances);
    ASSERT_EQ(1u, sync.size());
    // The single summary event carries the final balances, so coins appear once with 9.
    EXPECT_EQ("TicketsMinor=4;PlayMoneyCoins=9;PachinkoBallsGold=2;", Text(sync[0].properties));
    EXPECT_EQ(0u, Log().Count(LogType::Error)) << Log().Dump();
}

TEST_F(CurrenciesManagerTest, NoSavedListStartsEmptyWithTheLogLine) {
    // A missing list is logged but does not stop the start: the manager still initialises and
    // sends its summary event, with no properties.
    saved = nullptr;
    Start();
    EXPECT_TRUE(Log().Contains(LogType::Error, "No currency Data found to load"));
    const auto sync = Named(CoreAnalyticEvents::Currency::SyncBalances);
    ASSERT_EQ(1u, sync.size());
    EXPECT_TRUE(sync[0].properties.empty());
    EXPECT_EQ(Decimal(0), Balance(CurrencyType::PlayMoneyCoins));
}

TEST_F(CurrenciesManagerTest, SetAndIncrementFollowTheirRules) {
    *saved = {Saved(CurrencyType::PlayMoneyCoins, 10)};
    Start();
    // Loading the saved 10 coins has already been announced and reported, so both lists are
    // emptied to count only what follows.
    events.clear();
    announced.clear();

    // A negative set writes 0 with the log line, and is still announced and reported.
    Bus().Trigger(CoreEvents::Currencies::Trigger_SetBalance, CurrencyType::PlayMoneyCoins, Decimal(-5));
    EXPECT_TRUE(Log().Contains(LogType::Error, "Atempting to set currency lower then 0"));
    EXPECT_EQ(Decimal(0), Balance(CurrencyType::PlayMoneyCoins));
    ASSERT_EQ(1u, announced.size());
    // The announcement carries the stored 0, not the requested -5, and the reported amount follows
    // from it: 0 - 10 = -10.
    EXPECT_EQ(Decimal(0), announced[0].balance);
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ("CurrencyType=PlayMoneyCoins;Old Balance=10;New Balance=0;Amount=-10;",
              Text(events[0].properties));

    // An increment has no lower bound.
    Bus().Trigger(CoreEvents::Currencies::Trigger_SetBalance, CurrencyType::PlayMoneyCoins, Decimal(10));
    // 10 - 15 gives -5, which is kept, unlike the negative set above.
    Bus().Trigger(CoreEvents::Currencies::Trigger_IncrementBalance, CurrencyType::PlayMoneyCoins,
                  Decimal(-15));
    EXPECT_EQ(Decimal(-5), Balance(CurrencyType::PlayMoneyCoins));

    // An increment by 0 announces the unchanged balance and reports nothing.
    events.clear();
    announced.clear();
    Bus().Trigger(CoreEvents::Currencies::Trigger_IncrementBalance, CurrencyType::PlayMoneyCoins, 0);
    EXPECT_EQ(1u, announced.size());
    EXPECT_TRUE(events.empty());

    // Any boxed number is an amount; each makes the record of a new currency on first use.
    struct Case {
        Value amount;
        int expected;
    };
    // Each row adds 25 to the same currency, so expected is a running total, 25 up to 150, and
    // depends on the order of the rows. A number type that was not accepted would leave its row 25
    // short.
    const std::vector<Case> cases = {{Value(25), 25},    {Value(Decimal(25)), 50}, {Value(25LL), 75},
                                     {Value(25.0), 100}, {Value(25.0f), 125},      {Value(25u), 150}};
    for (const auto& c : cases) {
        Bus().Trigger(CoreEvents::Currencies::Trigger_IncrementBalance,
                      Args::Of(CurrencyType::TicketsMajor, c.amount));
        EXPECT_EQ(Decimal(c.expected), Balance(CurrencyType::TicketsMajor)) << c.amount.TypeName();
    }
    // The listener already read the new balance during the announcement.
    EXPECT_EQ(announced.back().balance, announced.back().balanceSeenByListener);

    // Not a number: nothing is written.
    Bus().Trigger(CoreEvents::Currencies::Trigger_IncrementBalance,
                  Args::Of(CurrencyType::TicketsMajor, Value("5")));
    // The text "5" is not converted: the total stays at 150 instead of becoming 155.
    EXPECT_EQ(Decimal(150), Balance(CurrencyType::TicketsMajor));
}

TEST_F(CurrenciesManagerTest, BeforeItIsLiveNothingIsWrittenOrAnswered) {
    // The manager is only constructed. Without StartInitializing it neither takes the increment
    // nor announces anything, and the 0 read back is the answer given without a live manager.
    manager = std::make_shared<CurrenciesManager>();
    Bus().Trigger(CoreEvents::Currencies::Trigger_IncrementBalance, CurrencyType::PlayMoneyCoins, 5);
    EXPECT_EQ(Decimal(0), Balance(CurrencyType::PlayMoneyCoins));
    EXPECT_TRUE(announced.empty());
}

namespace {

class CurrenciesManagerBackendTest : public CurrenciesManagerTest {
protected:
    // The user id given to the manager and the one in the token have to match: the endpoint's {0}
    // takes a user id, and a request for someone else's balances yields no records. firstSession
    // is what sends the manager to the backend.
    void SetUp() override {
        CurrenciesManagerTest::SetUp();
        folder = std::make_unique<TestSupport::TempDataFolder>();
        CoreTests::StartLocalBackend(server);
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        // Networking is one shared instance, so it is reset before the token is set, not after,
        // and nothing from an earlier test remains in it.
        VIDazedize::Network::Networking::Instance().ResetForTests();
        const std::string userId = "5f0c0ffee0ddba11c0de0042";
        user->UserId = userId;
        VIDazedize::Network::Networking::Instance().SetJWTAuthorization(server.IssueToken(userId));
        settings->GETBalancesEndpoint = "/dev/bank/balances/{0}";
        firstSession = true;
    }

    // The manager goes first, then the application, then the server, and the folder last, so the
    // server still stands while the application shuts down. The base call skips
    // CurrenciesManagerTest::TearDown, whose only extra work, disposing the manager, is already
    // done here.
    void TearDown() override {
        if (manager) {
            manager->Dispose();
            manager.reset();
        }
        App().Shutdown();
        CoreTests::StopLocalBackend(server);
        folder.reset();
        CoreTestFixture::TearDown();
    }

    std::unique_ptr<TestSupport::TempDataFolder> folder;
    Backend::BackendServer server;
};

} // namespace

TEST_F(CurrenciesManagerBackendTest, AFirstSessionTakesTheBackendsBalancesInItsOrder) {
    // The saved list is empty in this fixture, so the balances found below can only come from this
    // response. Two members carry no CurrencyType, and one balance has a fraction that must
    // survive.
    server.Payments().SetBalancesResponse(
        R"({"PlayMoneyCoins":{"CurrencyType":0,"Balance":500},"TicketsMinor":{"Balance":5},)"
        R"("TicketsMajor":{"CurrencyType":3,"Balance":1.5},"PachinkoBallsGold":{"Balance":2}})");
    Start();
    // One start makes exactly one request for balances.
    EXPECT_EQ(1, server.RequestCount(Backend::PaymentRoutes::Balances));
    EXPECT_EQ(Decimal(500), Balance(CurrencyType::PlayMoneyCoins));
    EXPECT_EQ(Decimal::Parse("1.5"), Balance(CurrencyType::TicketsMajor));
    const auto sync = Named(CoreAnalyticEvents::Currency::SyncBalances);
    ASSERT_EQ(1u, sync.size());
    // The member names the currency, whatever type it carries; an absent silver member writes nothing.
    EXPECT_EQ("PlayMoneyCoins=500;TicketsMinor=5;TicketsMajor=1.5;PachinkoBallsGold=2;",
              Text(sync[0].properties));
}

TEST_F(CurrenciesManagerBackendTest, AFailedOrUnreadableFirstCallStartsWithNoRecords) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    // Each entry spoils the first call in its own way: the server's status, its body, the address,
    // or the user in the path, which is fixed here instead of filled in through {0}.
    const std::vector<Case> cases = {
        {"error status", [this] { server.ForceStatus(Backend::PaymentRoutes::Balances, 500); }},
        {"not JSON", [this] { server.ForceGarbage(Backend::PaymentRoutes::Balances, true); }},
        {"empty URL", [this] { settings->GETBalancesEndpoint.clear(); }},
        {"another user's balances",
         [this] { settings->GETBalancesEndpoint = "/dev/bank/balances/someone-else"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The hooks and the endpoint are restored before arrange runs; otherwise the forced 500
        // would also decide the later cases, and the emptied URL would stay in settings.
        server.ResetHooks();
        settings->GETBalancesEndpoint = "/dev/bank/balances/{0}";
        events.clear();
        c.arrange();
        Start();
        auto all =
            Bus().Request<std::shared_ptr<Currencies>>(CoreEvents::Currencies::Request_AllCurrencyBalances);
        // The answer is an empty list, not null, and the start still completes with its one
        // summary event.
        ASSERT_TRUE(all);
        EXPECT_TRUE(all->AllCurrencies.empty());
        EXPECT_EQ(1u, Named(CoreAnalyticEvents::Currency::SyncBalances).size());
        // The old manager leaves the bus before the next case starts another, so only one of them
        // answers and reports.
        manager->Dispose();
        manager.reset();
    }
}

TEST_F(CurrenciesManagerBackendTest, TheFixtureGivesANewPlayerItsStartingBalances) {
    // No response is set here, so the local server answers with its own starting balances for a
    // new player.
    Start();
    EXPECT_EQ(Decimal(500), Balance(CurrencyType::PlayMoneyCoins));
    EXPECT_EQ(Decimal(5), Balance(CurrencyType::TicketsMinor));
    EXPECT_EQ(Decimal(1), Balance(CurrencyType::TicketsMajor));
    EXPECT_EQ(Decimal(10), Balance(CurrencyType::PachinkoBallsSilver));
}
