/*
 * Runs the analytics manager from bus event to collector: events are raised with Fire, pass
 * through the manager to its services, and are read back as posted JSON stacks from a local
 * backend. Events raised between construction and start-up are queued, which is why Construct and
 * Start are separate. The fixture's settings are shared with the manager, so a test changes them
 * before Start. Posts are asynchronous and need frames, which Arrived and Pump run, whereas the
 * local SDK objects can be checked as soon as Fire returns.
 */
#include "Core/Managers/Analytics/AnalyticsManager.h"
#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Advertisements/AdUnitDTO.h"
#include "Core/Managers/Analytics/AnalyticsService/AppsFlyerService.h"
#include "Core/Managers/Analytics/AnalyticsService/InternalAnalyticsService.h"
#include "Core/Managers/Analytics/AnalyticsService/RireAnalyticsService.h"
#include "Core/Managers/Analytics/NativeDeepLinkParameters.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Currency/Currencies.h"
#include "Core/Managers/UI/UIServices/UIElementsManagerService/UIElementsManagerUIStatusService.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Support/LocalBackend.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Backend/AnalyticsRoutes.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Json/JsonRuntimeTypes.h"
#include "Platform/Sdk/AnalyticsSdk.h"
#include "Platform/Sdk/AttributionSdk.h"
#include "Platform/Sdk/CrashReporter.h"
#include "Platform/Sdk/EventServiceSdk.h"
#include "Platform/Sdk/SocialSdk.h"
#include "Support/TempDataFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventKey;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Analytics::AnalyticsManager;
using VIDazedize::Managers::Analytics::InternalAnalyticsService;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Managers::Authentication::User;
using VIDazedize::Managers::Currencies::CurrencyBase;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Settings::AnalyticsSettingsBase;
using VIDazedize::Settings::GeneralAppSettingsBase;
using Routes = Platform::Backend::AnalyticsRoutes;

namespace {

// The social SDK as the game sees it, with its app events' values and parameters kept.
class RecordingSocialSdk : public LocalSocialSdk {
public:
    struct AppEvent {
        std::string name;
        std::optional<float> valueToSum;
        std::map<std::string, std::string> parameters;
    };

    // Tests clear the flag to act out a social SDK that has not started.
    bool IsInitialized() const override { return initialized; }
    void LogAppEvent(std::string name, std::optional<float> valueToSum,
                     std::map<std::string, std::string> parameters) override {
        events.push_back({std::move(name), valueToSum, std::move(parameters)});
    }

    bool initialized = true;
    std::vector<AppEvent> events;
};

// The analytics manager over the backend stand-in, logged in as one user (the token's), with small answers
// for the settings, the user, the balances and the screen that their managers would give.
class AnalyticsManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        folder = std::make_unique<TestSupport::TempDataFolder>();
        // Event times are compared for equality with DateTime::UtcNow(), which works only if dates
        // move with the test's own clock.
        DatesFollowTheLoop();
        CoreTests::StartLocalBackend(server);
        // The address has to be replaced before the settings object below is built, because the
        // default endpoint in it is made from this address.
        auto configuration = VIDazedize::Settings::BuildConfiguration::Current();
        configuration.AnalyticsServiceAddress = server.BaseUrl();
        VIDazedize::Settings::BuildConfiguration::SetCurrent(configuration);
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        // Networking and the crash reporter are shared by the whole process, so what an earlier
        // test left in them is cleared first.
        VIDazedize::Network::Networking::Instance().ResetForTests();
        Platform::CrashReporter::ResetForTests();
        settings = std::make_shared<AnalyticsSettingsBase>();
        // The attribution and event services have tests of their own; here the stacks count alone.
        settings->IsAppFlyerEnabled = false;
        settings->IsRireAnalyticsEnabled = false;
        general = std::make_shared<GeneralAppSettingsBase>();
        sdk = std::make_shared<LocalAnalyticsSdk>();
        social = std::make_shared<RecordingSocialSdk>();
        // Needs the running server, which issues the token.
        LogIn("5f0c0ffee0ddba11c0de0042");
        AnswerDependencies();
    }

    // The settings and user handlers read the fixture's members when asked, so a test may replace
    // or edit them after this call. The balance answer is built afresh each time and holds a
    // single currency at 1000.
    void AnswerDependencies() {
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetAnalyticsSettings,
               [this] { return Value(settings); });
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetGeneralAppSettings,
               [this] { return Value(general); });
        Answer(CoreEvents::Authentication::Request_LoggedUser, [this] { return Value(user); });
        Answer(CoreEvents::Currencies::Request_AllCurrencyBalances, [] {
            auto all = std::make_shared<VIDazedize::Managers::Currencies::Currencies>();
            CurrencyBase coins;
            coins.CurrencyType = CurrencyType::PlayMoneyCoins;
            coins.SetBalance(Decimal(1000));
            all->AllCurrencies.push_back(coins);
            return Value(all);
        });
    }

    // The manager is disposed first, while the app and the backend still run, because Dispose may
    // post a last stack. The server stops after the app, and the data folder goes once neither is
    // using it.
    void TearDown() override {
        if (manager) {
            manager->Dispose();
            manager.reset();
        }
        App().Shutdown();
        CoreTests::StopLocalBackend(server);
        Platform::CrashReporter::ResetForTests();
        folder.reset();
        CoreTestFixture::TearDown();
    }

    // Sets the user and the network token together so that both name the same id. A manager that
    // is already running is not restarted by it.
    void LogIn(const std::string& id) {
        userId = id;
        user = std::make_shared<User>();
        user->UserId = id;
        VIDazedize::Network::Networking::Instance().SetJWTAuthorization(server.IssueToken(id));
    }

    template <class F>
    void Answer(EventKey key, F answer) {
        // The key's text serves as the handler's name. Answering the same key twice from this
        // fixture would not replace the first handler, so a test that needs another answer uses a
        // different name.
        Bus().SetRequestListener(key, RequestHandler(this, std::string(key.Text()),
                                                     [answer](const ArgsPtr&) { return answer(); }));
    }

    void Construct() { manager = std::make_shared<AnalyticsManager>(sdk, social); }

    // Keeps a manager made earlier by Construct, along with the events it has queued; a new one is
    // made only when there is none. The check directly after StartInitializing also states that
    // start-up finishes within that call.
    void Start() {
        if (!manager) {
            Construct();
        }
        manager->StartInitializing();
        ASSERT_TRUE(manager->IsInitialized()) << Log().Dump();
    }

    static void Fire(const std::string& name, PropertyLogList properties = {}) {
        Bus().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent, name, std::move(properties));
    }

    // Every entry the backend kept, stack by stack.
    std::vector<nlohmann::json> Stacks() {
        // Reads and parses all bodies again on each call, so a result is a snapshot; call it again
        // after more frames.
        std::vector<nlohmann::json> stacks;
        for (const auto& body : server.Analytics().EventStacks()) {
            stacks.push_back(nlohmann::json::parse(body));
        }
        return stacks;
    }

    static std::vector<std::string> Names(const nlohmann::json& stack) {
        std::vector<std::string> names;
        for (const auto& entry : stack) {
            // A missing member makes at() throw, so a malformed entry fails the test instead of
            // being passed over.
            names.push_back(entry.at("Event").at("EventName").get<std::string>());
        }
        return names;
    }

    // The entries of that name, over all stacks.
    std::vector<nlohmann::json> Entries(const std::string& name) {
        std::vector<nlohmann::json> found;
        for (const auto& stack : Stacks()) {
            for (const auto& entry : stack) {
                if (entry.at("Event").at("EventName") == name) {
                    found.push_back(entry);
                }
            }
        }
        return found;
    }

    // Returns at the first matching entry. A test that wants to rule out a second one has to run
    // more frames and count afterwards.
    bool Arrived(const std::string& name) {
        return Pump([&] { return !Entries(name).empty(); });
    }

    std::unique_ptr<TestSupport::TempDataFolder> folder;
    Platform::Backend::BackendServer server;
    std::shared_ptr<AnalyticsSettingsBase> settings;
    std::shared_ptr<GeneralAppSettingsBase> general;
    std::shared_ptr<LocalAnalyticsSdk> sdk;
    std::shared_ptr<RecordingSocialSdk> social;
    std::shared_ptr<User> user;
    std::string userId;
    std::shared_ptr<AnalyticsManager> manager;
};

TEST_F(AnalyticsManagerTest, AnEventRaisedBeforeStartUpArrivesOnceAfterTheManagersOwnWithTheFlushTime) {
    settings->SendLogStackAtSize = 100; // one stack, posted at dispose, keeps the order visible
    Construct();
    Fire("AnalyticsEvent.Test.Early", {{"Step", 1}});
    // Separates the moment of raising from the moment of start-up, so that the time check below
    // can tell which of them was written.
    AdvanceSeconds(5);
    const DateTime flushTime = DateTime::UtcNow();
    Start();
    // The stack holds far fewer than 100 entries, so it is disposing that sends it.
    manager->Dispose();
    ASSERT_TRUE(Pump([&] { return !Stacks().empty(); })) << Log().Dump();

    const auto stacks = Stacks();
    ASSERT_EQ(1u, stacks.size());
    const auto names = Names(stacks[0]);
    const auto own = std::find(names.begin(), names.end(), "AnalyticsEvent.Core.OnInitializeComplete");
    ASSERT_NE(names.end(), own);
    ASSERT_EQ(1, std::count(names.begin(), names.end(), "AnalyticsEvent.Test.Early"));
    const auto early = std::find(names.begin(), names.end(), "AnalyticsEvent.Test.Early");
    EXPECT_LT(own, early) << "queued events come after the manager's own completion event";
    // Names keeps the order of the stack, so a position in one is the position in the other.
    const auto& entry = stacks[0][early - names.begin()];
    // The expected time is written by the same JSON adapter, so the comparison is one of moments
    // and not of text formats.
    EXPECT_EQ(JsonAdapter<DateTime>::Write(flushTime).AsString(), entry.at("Event").at("Created"));
    EXPECT_EQ(userId, entry.at("UserData").at("_id"));
    EXPECT_EQ(1, entry.at("EventProperties")[0].at("PropertyValue"));
}

TEST_F(AnalyticsManagerTest, ABurstRaisedBeforeStartUpArrivesInOnePostInOrderNoneAborted) {
    // Past the per-URL limit of the stack posts, were each event posted on its own.
    const int count = 22;
    Construct();
    std::vector<std::string> sent;
    for (int i = 0; i < count; ++i) {
        sent.push_back("AnalyticsEvent.Test.Early" + std::to_string(i));
        Fire(sent.back(), {{"Step", i}});
        // The 22 events are raised over 2.2 s, yet all must carry the one flush time.
        AdvanceSeconds(0.1);
    }
    const DateTime flushTime = DateTime::UtcNow();
    Start();
    ASSERT_TRUE(Arrived(sent.back())) << Log().Dump();
    // The manager's own post goes out beside the burst's and may still be on its way.
    ASSERT_TRUE(Pump([&] { return server.RequestCount(Routes::EventStack) >= 2; })) << Log().Dump();
    // A few frames more, so that a surplus third post would be counted.
    RunFrames(3);

    EXPECT_EQ(2, server.RequestCount(Routes::EventStack)) << "the manager's own event, then the burst";
    const auto stacks = Stacks();
    // The two posts go out side by side, so either may reach the stand-in first.
    const auto burst = std::find_if(stacks.begin(), stacks.end(), [&](const auto& stack) {
        const auto names = Names(stack);
        return !names.empty() && names.front() == sent.front();
    });
    ASSERT_NE(burst, stacks.end());
    // Equality of the full list covers order, completeness and the absence of any other event in
    // the stack.
    EXPECT_EQ(sent, Names(*burst));
    for (const auto& entry : *burst) {
        EXPECT_EQ(JsonAdapter<DateTime>::Write(flushTime).AsString(), entry.at("Event").at("Created"));
    }
    EXPECT_TRUE(manager->FailedStacks().Empty());
    EXPECT_FALSE(Log().Contains(LogType::Error, "Failed to Send AnalyticsLogs")) << Log().Dump();

    // After start-up an event is posted by itself under the default stack size, which makes this
    // the third request.
    Fire("AnalyticsEvent.Test.Later");
    ASSERT_TRUE(Arrived("AnalyticsEvent.Test.Later")) << Log().Dump();
    EXPECT_EQ(3, server.RequestCount(Routes::EventStack)) << "later events go one by one again";
}

TEST_F(AnalyticsManagerTest, ACurrencyEventCarriesItsAmountAndTheBalanceAfter) {
    Start();
    // Currency and amount arrive as text. The currency name is matched whatever its letter case,
    // and the amount is sent on as a number, 250.
    Fire("AnalyticsEvent.Test.Currency",
         {{"CurrencyType", std::string("playmoneycoins")}, {"Amount", std::string("250")}});
    ASSERT_TRUE(Arrived("AnalyticsEvent.Test.Currency")) << Log().Dump();
    const auto entry = Entries("AnalyticsEvent.Test.Currency").at(0);
    EXPECT_EQ(250, entry.at("Amount"));
    EXPECT_EQ(3, entry.at("ClientBalanceAfter").at("CurrencyType"));
    // This is the balance as the currency answer gave it. The event's amount is not added or
    // subtracted, so 1000 stays 1000.
    EXPECT_EQ(1000, entry.at("ClientBalanceAfter").at("Balance"));
    EXPECT_EQ(0, entry.at("Event").at("EventType"));
}

TEST_F(AnalyticsManagerTest, StacksThatFailWhileTheBackendIsDownArriveOnceMergedWhenItIsBack) {
    Start();
    // Waiting for the manager's own event keeps it out of the failures and request counts that
    // follow.
    ASSERT_TRUE(Arrived("AnalyticsEvent.Core.OnInitializeComplete"));
    server.Analytics().SetRefusingEvents(true);
    Fire("AnalyticsEvent.Test.DownFirst");
    Fire("AnalyticsEvent.Test.DownSecond");
    // Each event made a stack of its own, and a stack refused in this way is kept for a later try.
    ASSERT_TRUE(Pump([&] { return manager->FailedStacks().Count() == 2; })) << Log().Dump();
    server.Analytics().SetRefusingEvents(false);
    // Taken after the two failed posts, so that only the retry adds to it.
    const int before = server.RequestCount(Routes::EventStack);
    // One second past the retry delay, so the timer has certainly run out.
    AdvanceSeconds(AnalyticsManager::RetryDelaySeconds + 1);
    ASSERT_TRUE(Arrived("AnalyticsEvent.Test.DownSecond")) << Log().Dump();

    EXPECT_EQ(before + 1, server.RequestCount(Routes::EventStack)) << "one merged post";
    EXPECT_EQ(1u, Entries("AnalyticsEvent.Test.DownFirst").size());
    EXPECT_EQ(1u, Entries("AnalyticsEvent.Test.DownSecond").size());
    // The merged stack keeps the order in which the events were raised.
    EXPECT_EQ((std::vector<std::string>{"AnalyticsEvent.Test.DownFirst", "AnalyticsEvent.Test.DownSecond"}),
              Names(Stacks().back()));
    EXPECT_TRUE(manager->FailedStacks().Empty());
}

TEST_F(AnalyticsManagerTest, AStackAnsweredWithAnErrorStatusIsLoggedAndDropped) {
    Start();
    ASSERT_TRUE(Arrived("AnalyticsEvent.Core.OnInitializeComplete"));
    // An answer with an error status is a different case from the refusal in the test before: the
    // call itself completed, so the stack is dropped and not kept for a retry.
    server.ForceStatus(Routes::EventStack, 500);
    const int before = server.RequestCount(Routes::EventStack);
    Fire("AnalyticsEvent.Test.Refused");
    ASSERT_TRUE(Pump([&] { return Log().Contains(LogType::Error, "Failed to Send AnalyticsLogs"); }))
        << Log().Dump();
    EXPECT_TRUE(
        Log().Contains(LogType::Error, "Failed to Send AnalyticsLogs Status Completed Result ProtocolError"))
        << Log().Dump();
    EXPECT_TRUE(manager->FailedStacks().Empty());
    server.ForceStatus(Routes::EventStack, 0);
    // Moves beyond the retry delay with the backend answering normally again, when a stack that
    // had been kept would be sent.
    AdvanceSeconds(AnalyticsManager::RetryDelaySeconds + 1);
    RunFrames(3);
    EXPECT_EQ(before + 1, server.RequestCount(Routes::EventStack)) << "never posted again";
    EXPECT_TRUE(Entries("AnalyticsEvent.Test.Refused").empty());
}

// Up to fifteen posts run side by side, so each takes in a small answer only: one past it stops its
// transfer and is logged and dropped like any refused stack (the collector had the stack already).
TEST_F(AnalyticsManagerTest, AStacksAnswerIsTakenInUpToItsSmallCapOnly) {
    Start();
    ASSERT_TRUE(Arrived("AnalyticsEvent.Core.OnInitializeComplete"));
    struct Case {
        const char* name;
        size_t answerBytes;
        bool refused;
    };
    const Case cases[] = {
        {"an answer at the cap", AnalyticsManager::MaxStackAnswerBytes, false},
        {"an answer one byte past the cap", AnalyticsManager::MaxStackAnswerBytes + 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log().Clear();
        // The padding fills the collector's own short answer up to the size wanted.
        const size_t own = std::string(R"({"Message":"Received"})").size();
        // The collector's own answer is 22 bytes long, so the padding is the cap less 22 in the
        // first case and one byte more in the second. A changed answer text has to be changed here
        // too.
        server.ForcePadding(Routes::EventStack, c.answerBytes - own);
        const int before = server.RequestCount(Routes::EventStack);
        Fire("AnalyticsEvent.Test.BigAnswer");
        // Both conditions are needed. The request is counted when it reaches the server, but the
        // log line depends on the answer, which has been handled only once no request is in
        // progress.
        ASSERT_TRUE(Pump([&] {
            return server.RequestCount(Routes::EventStack) > before &&
                   !VIDazedize::Network::Networking::Instance().HasRequestsInProgress();
        })) << Log().Dump();
        EXPECT_EQ(c.refused, Log().Contains(LogType::Error, "Failed to Send AnalyticsLogs Status Completed "
                                                            "Result DataProcessingError"))
            << Log().Dump();
        // Holds for both cases: the accepted stack is done with, and the one whose answer was too
        // large is not queued either.
        EXPECT_TRUE(manager->FailedStacks().Empty()) << "never posted again";
    }
    // Takes the padding off again so that later answers have their normal size.
    server.ForcePadding(Routes::EventStack, 0);
}

TEST_F(AnalyticsManagerTest, TheRecordIsCreatedWhenTheBackendHasNoneEvenForAnIdThatNeedsEncoding) {
    struct Case {
        const char* name;
        std::string id;
    };
    // The second id holds a slash, a space and the characters ?, &, # and %, which would cut or
    // change a URL if put in unencoded.
    const Case cases[] = {{"plain", "5f0c0ffee0ddba11c0de0042"}, {"with reserved characters", "user/1 ?&#%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset matters as much as the disposal, because Start builds a new manager only when
        // there is none.
        if (manager) {
            manager->Dispose();
            manager.reset();
        }
        // Comes before Start, since the manager takes its user during start-up.
        LogIn(c.id);
        Start();
        ASSERT_TRUE(Pump([&] { return server.Analytics().UserRecord(c.id).has_value(); })) << Log().Dump();
        const auto record = nlohmann::json::parse(*server.Analytics().UserRecord(c.id));
        EXPECT_EQ(c.id, record.at("_id"));
        EXPECT_FALSE(record.at("Device").get<std::string>().empty());
        EXPECT_EQ(App().version(), record.at("AppVersion"));
        // The members must be present with a null value; a record without them would make at()
        // throw.
        EXPECT_TRUE(record.at("Country").is_null());
        EXPECT_TRUE(record.at("City").is_null());
    }
}

TEST_F(AnalyticsManagerTest, ABackendRecordWithAnotherIdIsTakenOverAndTheMismatchSentOnce) {
    // The record is stored under the user's id, but the id inside it is a different one.
    server.Analytics().SetUserRecord(userId, R"({"_id":"backend-id-7","Device":"elsewhere"})");
    Start();
    ASSERT_TRUE(Arrived("AnalyticsEvent.Core.AnalyticUserIdsDontMatch")) << Log().Dump();
    Fire("AnalyticsEvent.Test.After");
    ASSERT_TRUE(Arrived("AnalyticsEvent.Test.After"));
    // The id taken over applies to events raised after the backend's answer was handled, which is
    // why the test waits for the mismatch event first.
    EXPECT_EQ("backend-id-7", Entries("AnalyticsEvent.Test.After").at(0).at("UserData").at("_id"));
    EXPECT_EQ("backend-id-7", manager->UserData()->_id);
    EXPECT_NE("elsewhere", manager->UserData()->Device) << "only the id is taken over";
    EXPECT_EQ(1u, Entries("AnalyticsEvent.Core.AnalyticUserIdsDontMatch").size());
}

TEST_F(AnalyticsManagerTest, ABackendRecordWithoutAUsableIdLeavesTheUsersOwn) {
    // Without a usable id there is nothing to take over: the user's own id stays, and no mismatch
    // is sent. The last id is one character beyond MaxBackendIdLength, the shortest that is
    // refused for its length.
    const std::pair<const char*, std::string> cases[] = {
        {"no id", R"({"Device":"elsewhere"})"},
        {"an empty id", R"({"_id":"","Device":"elsewhere"})"},
        {"an id longer than any real one",
         R"({"_id":")" + std::string(AnalyticsManager::MaxBackendIdLength + 1, 'a') + R"("})"},
    };
    for (const auto& [name, record] : cases) {
        SCOPED_TRACE(name);
        if (manager) {
            manager->Dispose();
            manager.reset();
        }
        // The request count is expected to be 1 in every round, so the hooks and counts of the
        // round before must go before the record is set.
        server.ResetHooks();
        server.Analytics().SetUserRecord(userId, record);
        Start();
        ASSERT_TRUE(Pump([&] { return server.RequestCount(Routes::UserRecordRead) == 1; }));
        // The count shows only that the request arrived; the frames let its answer be handled
        // before the event is raised.
        RunFrames(5);
        // The case name makes the event unique, so Arrived cannot be satisfied by an entry from an
        // earlier round.
        const std::string event = std::string("AnalyticsEvent.Test.After.") + name;
        Fire(event);
        ASSERT_TRUE(Arrived(event)) << "events are not logged off";
        EXPECT_EQ(userId, manager->UserData()->_id);
        EXPECT_EQ(userId, Entries(event).at(0).at("UserData").at("_id"));
        EXPECT_TRUE(Entries("AnalyticsEvent.Core.AnalyticUserIdsDontMatch").empty());
    }
}

TEST_F(AnalyticsManagerTest, TheCurrentScreenIsTheTopElementOrTheDefault) {
    Start();
    const std::pair<const char*, std::shared_ptr<VIDazedize::UI::Managers::UIState>> cases[] = {
        {"DEFAULT_SCREEN", nullptr},
        {"LobbyScreen",
         std::make_shared<VIDazedize::UI::Managers::UIState>("LobbyScreen", std::map<int, std::string>{})},
    };
    for (const auto& [screen, state] : cases) {
        SCOPED_TRACE(screen);
        // One handler per case: a handler of the same owner and name would not replace the one before.
        Bus().SetRequestListener(CoreEvents::UI::Request_GetUIState,
                                 RequestHandler(this, screen, [state = state](const ArgsPtr&) {
                                     // An empty Value stands for no UI state, which gives the
                                     // default screen name.
                                     return state ? Value(state) : Value();
                                 }));
        EXPECT_EQ(screen, manager->CreateAnalyticsDTO("AnalyticsEvent.Test.Screen").CurrentScreen);
    }
}

// The revenue is passed as a Value so that a test can send it as a number or as text.
PropertyLogList Revenue(Value revenue) {
    return {{"revenue", std::move(revenue)},
            {"networkName", std::string("AppLovin Bidding")},
            {"placement", std::string("LevelEnd")},
            // As the ad manager sends it: the enumeration, written by its name.
            {"adPlacementType", VIDazedize::Managers::Advertisements::AdPlacementType::Interstitial}};
}

TEST_F(AnalyticsManagerTest, AdRevenueReachesBothSdkServices) {
    const char* names[] = {"AnalyticsEvent.Advertisements.OnRewardedAdRevenuePaid",
                           "AnalyticsEvent.Advertisements.OnBannerAdRevenuePaid",
                           "AnalyticsEvent.Advertisements.OnInterstitialAdRevenuePaid"};
    Start();
    EXPECT_TRUE(sdk->CollectionEnabled());
    EXPECT_EQ(userId, sdk->UserId());
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The services may have sent events during start-up, so each round compares with the count
        // just before Fire.
        const size_t sdkBefore = sdk->Events().size();
        const size_t socialBefore = social->events.size();
        Fire(name, Revenue(0.0123));
        // Checked with no frames in between: the SDK services handle an event within the bus
        // trigger.
        ASSERT_EQ(sdkBefore + 1, sdk->Events().size());
        EXPECT_EQ("ad_impression", sdk->Events().back().Name);
        // The network name becomes ad_source, the placement ad_unit_name and the enumeration its
        // name, while platform and currency are fixed. The parameters form a vector, so their
        // order is part of the check.
        EXPECT_EQ((std::vector<AnalyticsParameter>{{"ad_platform", std::string("AppLovin")},
                                                   {"ad_source", std::string("AppLovin Bidding")},
                                                   {"ad_unit_name", std::string("LevelEnd")},
                                                   {"ad_format", std::string("Interstitial")},
                                                   {"value", 0.0123},
                                                   {"currency", std::string("USD")}}),
                  sdk->Events().back().Parameters);
        ASSERT_EQ(socialBefore + 1, social->events.size());
        EXPECT_EQ("AdImpression", social->events.back().name);
        ASSERT_TRUE(social->events.back().valueToSum);
        // The social SDK takes a float, so the double 0.0123 is compared after narrowing.
        EXPECT_FLOAT_EQ(0.0123f, *social->events.back().valueToSum);
        EXPECT_EQ((std::map<std::string, std::string>{{"fb_currency", "USD"}}),
                  social->events.back().parameters);
    }
    EXPECT_EQ(0u, Log().Count(LogType::Error)) << Log().Dump();
}

TEST_F(AnalyticsManagerTest, AServiceThatFailsAnEventLeavesTheOthersTheirs) {
    Start();
    ASSERT_TRUE(Arrived("AnalyticsEvent.Core.OnInitializeComplete"));
    // A revenue as text: the social service wants a double and throws; the SDK service reads the text.
    Fire("AnalyticsEvent.Advertisements.OnRewardedAdRevenuePaid", Revenue(std::string("0.5")));
    EXPECT_TRUE(Log().Contains(LogType::Error,
                               "Failed to handle Analytic Log "
                               "AnalyticsEvent.Advertisements.OnRewardedAdRevenuePaid in service: "
                               "VIDazedize.Managers.Analytics.FacebookAnalyticsService"))
        << Log().Dump();
    EXPECT_TRUE(social->events.empty());
    ASSERT_FALSE(sdk->Events().empty());
    // Index 4 is the value parameter in the order checked by the test above; the text "0.5" has
    // become the number 0.5.
    EXPECT_EQ((AnalyticsParameter{"value", 0.5}), sdk->Events().back().Parameters.at(4));
    // The internal service still posts the event after another service has thrown.
    EXPECT_TRUE(Arrived("AnalyticsEvent.Advertisements.OnRewardedAdRevenuePaid"));

    social->initialized = false;
    // Drops the error from the first half, so the count of one belongs to the event below.
    Log().Clear();
    Fire("AnalyticsEvent.Advertisements.OnBannerAdRevenuePaid", Revenue(0.25));
    EXPECT_EQ(1u, Log().Count(LogType::Error)) << Log().Dump();
    EXPECT_TRUE(
        Log().Contains(LogType::Error, "Failed to send FB Event SendAdImpressionEvent, not initialised"));
    EXPECT_TRUE(social->events.empty());
}

TEST_F(AnalyticsManagerTest, WithAnalyticsDisabledNoServiceExistsAndEveryEventIsDropped) {
    // Set before construction, because one event is raised before start-up and must be dropped as
    // well.
    settings->IsAnalyticsEnabled = false;
    Construct();
    Fire("AnalyticsEvent.Test.Early");
    Start();
    Fire("AnalyticsEvent.Test.Late");
    RunFrames(3);
    EXPECT_TRUE(manager->Services().empty());
    // Switching analytics off also leaves the crash reporter's capture of engine exceptions off.
    EXPECT_FALSE(Platform::CrashReporter::Current()->EngineExceptionCapture());
    EXPECT_EQ(0, server.RequestCount(Routes::EventStack));
    EXPECT_EQ(0, server.RequestCount(Routes::UserRecordRead));
    EXPECT_TRUE(sdk->Calls().empty());
    // Start-up empties the queue even though there is no service to pass the events to.
    EXPECT_EQ(0u, manager->QueuedEventCount());
}

TEST_F(AnalyticsManagerTest, EventsBeforeStartUpAreBoundedTheOldestDroppedAndCounted) {
    // Twice the queue's bound is more than will ever be pending here, so no stack is posted and
    // the entries can still be counted.
    settings->SendLogStackAtSize = 2 * static_cast<int>(AnalyticsManager::MaxQueuedEvents);
    Construct();
    const size_t extra = 5;
    // Five events more than the queue holds: the count stays at the bound, and the five oldest
    // make way.
    for (size_t i = 0; i < AnalyticsManager::MaxQueuedEvents + extra; ++i) {
        Fire("AnalyticsEvent.Test.Early");
    }
    EXPECT_EQ(AnalyticsManager::MaxQueuedEvents, manager->QueuedEventCount());
    Start();
    EXPECT_EQ(0u, manager->QueuedEventCount());
    EXPECT_TRUE(Log().Contains(LogType::Warning, "dropped the 5 oldest events")) << Log().Dump();
    ASSERT_FALSE(manager->Services().empty());
    auto internal = std::dynamic_pointer_cast<InternalAnalyticsService>(manager->Services().front());
    ASSERT_TRUE(internal);
    // The whole queue plus the manager's own completion event. The number also shows that the five
    // dropped events did not get through.
    EXPECT_EQ(AnalyticsManager::MaxQueuedEvents + 1, internal->PendingLogCount()) << "and its own event";
}

TEST_F(AnalyticsManagerTest, AStartWithoutSettingsOrUserFailsWithItsCode) {
    struct Case {
        const char* name;
        EventKey missing;
        int code;
    };
    const Case cases[] = {
        {"analytics settings", CoreEvents::VIDazedizeAppSettings::Request_GetAnalyticsSettings, 501009},
        {"general settings", CoreEvents::VIDazedizeAppSettings::Request_GetGeneralAppSettings, 501019},
        {"user", CoreEvents::Authentication::Request_LoggedUser, 501005},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The bus is cleared for each case, which removes the handler that withheld an answer in
        // the round before. The normal answers and the listener must therefore be set again after
        // it.
        Bus().ResetForTests();
        AnswerDependencies();
        std::vector<int> failures;
        Bus().AddEventListener(
            CoreEvents::CoreEngine::Trigger_ManagerFailed,
            VIDazedize::Managers::EventListener(this, "failed", [&failures](const ArgsPtr& args) {
                failures.push_back(VIDazedize::Utils::Extensions::GetNextArgAndDispose<int>(args));
            }));
        // Goes in after the normal answers and under another name, so it takes the place of the
        // one for this key.
        Bus().SetRequestListener(c.missing,
                                 RequestHandler(this, "missing", [](const ArgsPtr&) { return Value(); }));
        // Built and started by hand because Start would assert success. The user is asked for in
        // the same way as the two settings, and an empty answer for any of them ends the start-up.
        manager = std::make_shared<AnalyticsManager>(sdk, social);
        manager->StartInitializing();
        // Comparing the list and not just its last entry also shows that the failure is raised
        // once.
        EXPECT_EQ(std::vector<int>{c.code}, failures);
        EXPECT_FALSE(manager->IsInitialized());
        EXPECT_TRUE(manager->Services().empty());
        manager->Dispose();
        manager.reset();
    }
}

TEST_F(AnalyticsManagerTest, ARegisteredNameIsHandledAsItsOwnEventOnce) {
    Start();
    // The name is given twice in one call and again in a second, so repeats have to be ignored in
    // both situations; otherwise the event would be handled more than once.
    manager->RegisterAnalyticEvents({"AnalyticsEvent.Test.Direct", "AnalyticsEvent.Test.Direct"});
    manager->RegisterAnalyticEvents({"AnalyticsEvent.Test.Direct"});
    // Raised under its own key with the properties alone, since the key already supplies the event
    // name that Fire passes as an argument.
    Bus().Trigger("AnalyticsEvent.Test.Direct", PropertyLogList{{"Via", std::string("its own key")}});
    ASSERT_TRUE(Arrived("AnalyticsEvent.Test.Direct")) << Log().Dump();
    // Leaves time for a duplicate post to arrive before the entries are counted.
    RunFrames(3);
    const auto entries = Entries("AnalyticsEvent.Test.Direct");
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ("its own key", entries[0].at("EventProperties")[0].at("PropertyValue"));
}

TEST_F(AnalyticsManagerTest, TheBackendServicesUrlIsKeptOutOfNetworkErrorAnalytics) {
    std::vector<std::string> ignored;
    // The listener must be in place before Start, because the URL is announced during start-up.
    // Without that, a failed analytics post would itself raise network error analytics.
    Bus().AddEventListener(
        CoreEvents::Networking::Trigger_IgnoreUrlWhenSendingFailedAnalytics,
        VIDazedize::Managers::EventListener(this, "ignored", [&ignored](const ArgsPtr& args) {
            ignored.push_back(VIDazedize::Utils::Extensions::GetNextArgAndDispose<std::string>(args));
        }));
    Start();
    EXPECT_EQ(std::vector<std::string>{settings->POSTInternalAnalyticsServiceEndpoint}, ignored);
    EXPECT_EQ(server.BaseUrl() + "/dev/analyticsEvent", settings->POSTInternalAnalyticsServiceEndpoint);
}

} // namespace

TEST_F(AnalyticsManagerTest, TheAttributionAndEventServicesComeSecondAndThirdAndTheirCallbacksReachTheBus) {
    settings->IsAppFlyerEnabled = true;
    settings->IsRireAnalyticsEnabled = true;
    auto attribution = std::make_shared<Platform::LocalAttributionSdk>();
    Platform::AttributionSdk::SetCurrent(attribution);
    auto events = std::make_shared<Platform::LocalEventServiceSdk>();
    Platform::EventServiceSdk::SetCurrent(events);
    std::vector<VIDazedize::Managers::Analytics::NativeDeepLinkParameters> deepLinks;
    Bus().AddEventListener(
        CoreEvents::DeepLink::Trigger_OnAppsFlyerNativeDeepLink,
        VIDazedize::Managers::EventListener(this, "deepLink", [&deepLinks](const ArgsPtr& args) {
            // Peek leaves the arguments in place, and the listener takes its own copy of the map,
            // which the checks read later.
            if (const auto* map =
                    args->Items().front().Peek<VIDazedize::Managers::Analytics::NativeDeepLinkParameters>()) {
                deepLinks.push_back(*map);
            }
        }));
    Start();
    // Only the first three places matter here; services after them are allowed.
    ASSERT_GE(manager->Services().size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<InternalAnalyticsService>(manager->Services()[0]));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<VIDazedize::Managers::Analytics::AppsFlyerService>(manager->Services()[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<VIDazedize::Managers::Analytics::RireAnalyticsService>(
        manager->Services()[2]));
    // The event service sends the attribution SDK's installation id as a header, so the
    // attribution service has to come before it in the list.
    EXPECT_EQ(attribution->InstallationId(), events->Headers().at("appsflyer_id").AsString());
    ASSERT_FALSE(attribution->Events().empty());
    EXPECT_EQ("af_login", attribution->Events().front().Name);
    attribution->DeliverDeepLink(
        R"({"status":"FOUND","deepLink":{"deep_link_value":"Theme","deep_link_sub1":"paris"}})");
    // The deep link is checked after a few frames, as its way from the SDK callback to the bus may
    // need them.
    RunFrames(3);
    ASSERT_EQ(1u, deepLinks.size());
    EXPECT_EQ("paris", deepLinks[0].at("deep_link_sub1").value_or(""));
    std::vector<std::string> sent;
    for (const auto& event : events->Events()) {
        sent.push_back(event.Name);
    }
    // The event service also records what the attribution SDK reported: the conversion data and
    // the deep link each appear as an event of their own.
    EXPECT_NE(sent.end(), std::find(sent.begin(), sent.end(), "conversionDataSuccess"));
    EXPECT_NE(sent.end(), std::find(sent.begin(), sent.end(), "nativeDeepLink"));
    // The current SDKs are held in static state, so they are put back for the tests that follow.
    Platform::AttributionSdk::ResetForTests();
    Platform::EventServiceSdk::ResetForTests();
}
