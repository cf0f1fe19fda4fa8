/*
 * Checks how power-up configurations are read from JSON, how a price is chosen from the number of
 * uses, and how the manager serves records over the bus. The first tests call the reader and the
 * price rule directly, without a manager. The others start the manager against a local backend,
 * which delivers the list during start-up, so a test that wants its own answer must set it on the
 * server before calling StartAndComplete. Lookups then go through the bus and give a record, or
 * null and a log line.
 */
#include "Scripts/PlatformCore/Managers/Powerups/PowerupManager.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/URLSettingsBase.h"
#include "Core/Support/LocalBackend.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Backend/PowerupRoutes.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupConfigDTO.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Currencies::CurrencyType;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::Managers::PowerupConfigDTO;
using ZiBPlatform::Managers::PowerupManager;
using ZiBPlatform::Managers::PowerupType;

// Gives null for a missing list and for an index past its end.
std::shared_ptr<PowerupConfigDTO> Only(const PowerupManager::ConfigList& list, size_t index) {
    return list && index < list->size() ? (*list)[index] : nullptr;
}

TEST(PowerupConfigReading, KeysMatchWithoutCaseAndEnumerationsReadByNumberOrName) {
    // The first record writes its enumerations as names and the second as numbers: 1 is
    // ClockPowerup and 32 is TicketsMinor. The empty object still yields a record, made of
    // defaults only.
    auto list = PowerupManager::ReadConfigs(
        R"([{"powerupTYPE":"Hammer","COST":10,"incrementalcosts":[10,20,40],"currencyType":"PlayMoneyCoins",)"
        R"("AdUnitId":"unit","ispayablewithad":true},)"
        R"({"PowerupType":1,"CurrencyType":32,"PowerupValue":30},{}])");
    ASSERT_TRUE(list);
    ASSERT_EQ(3u, list->size());
    auto hammer = Only(list, 0);
    EXPECT_EQ(PowerupType::Hammer, hammer->PowerupType);
    EXPECT_EQ(CurrencyType::PlayMoneyCoins, hammer->CurrencyType);
    EXPECT_EQ(Platform::Decimal(10), hammer->Cost);
    EXPECT_TRUE(hammer->IsPayableWithAd);
    EXPECT_EQ("unit", hammer->AdUnitId.value_or(""));
    auto clock = Only(list, 1);
    EXPECT_EQ(PowerupType::ClockPowerup, clock->PowerupType);
    EXPECT_EQ(CurrencyType::TicketsMinor, clock->CurrencyType);
    EXPECT_EQ(30, clock->PowerupValue);
    // Missing keys keep their defaults: no per-puzzle limit, one of the power-up.
    auto empty = Only(list, 2);
    EXPECT_EQ(-1, empty->MaxAllowed);
    EXPECT_EQ(1, empty->PowerupValue);
    EXPECT_FALSE(empty->IncrementalCosts);

    // Unreadable text gives no list at all, which differs from an empty one. A single object is
    // refused as well, since the answer has to be an array.
    EXPECT_FALSE(PowerupManager::ReadConfigs("not json"));
    EXPECT_FALSE(PowerupManager::ReadConfigs(R"({"PowerupType":12})"));
}

// A price holds a decimal, which has no infinity or NaN: the reader refuses such a value, and with it the
// answer, so no non-finite price ever reaches a popup.
TEST(PowerupConfigReading, ANonFinitePriceIsRefusedByTheReader) {
    // The first three are strings; 1e400 is a well-formed JSON number, but too large for a double
    // or a decimal. Each is tried as the single price and as an entry of the price list.
    for (const char* cost : {R"("NaN")", R"("Infinity")", R"("-Infinity")", "1e400"}) {
        EXPECT_FALSE(PowerupManager::ReadConfigs(std::string(R"([{"PowerupType":12,"Cost":)") + cost + "}]"))
            << cost;
        EXPECT_FALSE(PowerupManager::ReadConfigs(std::string(R"([{"PowerupType":12,"IncrementalCosts":[1,)") +
                                                 cost + "]}]"))
            << cost;
    }
}

TEST(PowerupConfigReading, ThePriceFollowsTheUsesWhenTheListHasTwoEntriesOrMore) {
    PowerupConfigDTO config;
    config.Cost = Platform::Decimal(7);
    EXPECT_EQ(Platform::Decimal(7), config.CostForUsage(3));
    config.IncrementalCosts = std::vector<Platform::Decimal>{Platform::Decimal(50)};
    EXPECT_EQ(Platform::Decimal(7), config.CostForUsage(0)) << "one entry is not a list of prices";
    config.IncrementalCosts =
        std::vector<Platform::Decimal>{Platform::Decimal(50), Platform::Decimal(100), Platform::Decimal(200)};
    // The index is shifted by one because the loop starts at -1. A negative use count gets the
    // first price, 50; uses 0, 1 and 2 get 50, 100 and 200; use 3 is past the end and stays at the
    // last price.
    const int prices[] = {50, 50, 100, 200, 200};
    for (int used = -1; used <= 3; ++used) {
        EXPECT_EQ(Platform::Decimal(prices[used + 1]), config.CostForUsage(used)) << used;
    }
}

// The manager over the backend stand-in.
class PowerupManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        folder = std::make_unique<TestSupport::TempDataFolder>();
        // The backend has to run before the networking is set up, because the token below is
        // issued by this server.
        CoreTests::StartLocalBackend(server);
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        // Networking is a single shared instance that outlives a test, so what an earlier one left
        // there is cleared before the new token is set.
        VIDazedize::Network::Networking::Instance().ResetForTests();
        VIDazedize::Network::Networking::Instance().SetJWTAuthorization(server.IssueToken("player-1"));
        urls = std::make_shared<VIDazedize::Settings::URLSettingsBase>();
        Bus().SetRequestListener(
            CoreEvents::VIDazedizeAppSettings::Request_GetURLSettings,
            VIDazedize::Managers::RequestHandler(
                this, "urls", [this](const Platform::ArgsPtr&) { return Platform::Value(urls); }));
    }
    // Takes things down in the opposite order of their creation: the manager goes while the
    // backend still answers, and the folder is removed only after the server has stopped.
    void TearDown() override {
        if (manager) {
            manager->Dispose();
        }
        App().Shutdown();
        CoreTests::StopLocalBackend(server);
        folder.reset();
        CoreTestFixture::TearDown();
    }
    // Kept out of SetUp so that a test can first decide what the server will answer; the list is
    // fetched while the manager initializes.
    void StartAndComplete() {
        manager = std::make_shared<PowerupManager>();
        manager->StartInitializing();
        ASSERT_TRUE(Pump([this] { return manager->IsInitialized(); })) << Log().Dump();
    }
    std::shared_ptr<PowerupConfigDTO> Ask(PowerupType type) {
        return Bus().Request<std::shared_ptr<PowerupConfigDTO>>(
            ZiBPlatformEvents::Powerups::Request_PowerupData, type);
    }

    std::unique_ptr<TestSupport::TempDataFolder> folder;
    Platform::Backend::BackendServer server;
    std::shared_ptr<VIDazedize::Settings::URLSettingsBase> urls;
    std::shared_ptr<PowerupManager> manager;
};

TEST_F(PowerupManagerTest, TheFixtureIsServedForThePlatformAndItsPricesRiseWithUse) {
    StartAndComplete();
    EXPECT_EQ(1, server.RequestCount(Platform::Backend::PowerupRoutes::Powerups));
    auto hammer = Ask(PowerupType::Hammer);
    ASSERT_TRUE(hammer);
    EXPECT_EQ(Platform::Decimal(10), hammer->CostForUsage(0));
    EXPECT_EQ(Platform::Decimal(20), hammer->CostForUsage(1));
    // The price list of the hammer ends at 40, so five uses still cost 40.
    EXPECT_EQ(Platform::Decimal(40), hammer->CostForUsage(5));
    auto time = Ask(PowerupType::ClockPowerup);
    ASSERT_TRUE(time);
    EXPECT_EQ(30, time->PowerupValue);
    EXPECT_EQ(Platform::Decimal(200), time->CostForUsage(2));
    for (auto type : {PowerupType::Undo, PowerupType::RemoveScrew, PowerupType::Replay,
                      PowerupType::UnlockableHole, PowerupType::LightningZap, PowerupType::ClockPowerupPre}) {
        EXPECT_TRUE(Ask(type)) << static_cast<int>(type);
    }
}

TEST_F(PowerupManagerTest, TheFirstRecordOfATypeAnswersAndAnAbsentTypeIsLogged) {
    // The null entry must be stepped over. Two records have type 12, the hammer, and the one that
    // comes first, with the price 5, answers.
    server.Powerups().SetResponse(R"([null,{"PowerupType":12,"Cost":5},{"PowerupType":12,"Cost":9}])");
    StartAndComplete();
    auto hammer = Ask(PowerupType::Hammer);
    ASSERT_TRUE(hammer);
    EXPECT_EQ(Platform::Decimal(5), hammer->Cost);
    EXPECT_FALSE(Ask(PowerupType::Undo));
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "Powerup config not found Undo")) << Log().Dump();
    // Sent without a type on purpose: the missing argument is logged and does not throw.
    Bus().Request<std::shared_ptr<PowerupConfigDTO>>(ZiBPlatformEvents::Powerups::Request_PowerupData);
    EXPECT_TRUE(
        Log().Contains(Platform::LogType::Error, "PowerupManager GetPowerupData args is null or empty"));
}

// The booster, time-over and difficulty popups take the price from the balance: a negative one would pay
// the player (a cost of -50 turns a balance of 20 into 70). Such records are refused where they are read,
// each with a line naming its key; the others of the answer are kept.
TEST_F(PowerupManagerTest, ARecordWithANegativePriceOrAmountIsRefusedWithItsKey) {
    struct Case {
        PowerupType type;
        const char* record;
        const char* key;
    };
    // Each record breaks one rule only. In the second the single price is fine and just the middle
    // entry of the list is negative, which is enough to refuse the whole record.
    const Case cases[] = {
        {PowerupType::Hammer, R"({"PowerupType":12,"Cost":-50})", "Cost"},
        {PowerupType::Undo, R"({"PowerupType":10,"Cost":5,"IncrementalCosts":[5,-10,20]})",
         "IncrementalCosts"},
        {PowerupType::ClockPowerup, R"({"PowerupType":1,"Cost":100,"PowerupValue":-30})", "PowerupValue"},
    };
    // A valid record with a price of 0 leads the answer, followed by the three refused ones, so
    // the test also sees that a refusal does not take its neighbours with it.
    std::string body = R"([{"PowerupType":11,"Cost":0,"IncrementalCosts":[0,15]})";
    for (const auto& c : cases) {
        body += std::string(",") + c.record;
    }
    server.Powerups().SetResponse(body + "]");
    StartAndComplete();
    for (const auto& c : cases) {
        EXPECT_FALSE(Ask(c.type)) << c.record;
        // The log names the type by its enumerator, so the expected text is taken from the same
        // enumeration table the serializer uses.
        const auto name = Platform::JsonDetail::EnumName(Platform::JsonDetail::EnumTable<PowerupType>(),
                                                         static_cast<long long>(c.type));
        EXPECT_TRUE(Log().Contains(Platform::LogType::Error,
                                   "Powerup config " + name + " refused: " + c.key + " is negative"))
            << Log().Dump();
    }
    // A free power-up is no fault.
    auto screw = Ask(PowerupType::RemoveScrew);
    ASSERT_TRUE(screw);
    EXPECT_EQ(Platform::Decimal(15), screw->CostForUsage(1));
    // The same reading as the answer's.
    const auto read = PowerupManager::ReadConfigs(body + "]");
    ASSERT_TRUE(read);
    ASSERT_EQ(1u, read->size());
    EXPECT_EQ(PowerupType::RemoveScrew, read->front()->PowerupType);
}

TEST_F(PowerupManagerTest, AFailedLoadStillCompletesAndEveryLookupSaysSo) {
    // Makes the route answer with something that cannot be read as a list. Initialization must
    // complete nevertheless, or the wait in StartAndComplete would fail.
    server.ForceGarbage(Platform::Backend::PowerupRoutes::Powerups, true);
    StartAndComplete();
    // After a failed load there is no list, rather than an empty one, and the lookup reports that
    // with its own message instead of the one for a type that was not found.
    EXPECT_FALSE(manager->Configs());
    EXPECT_FALSE(Ask(PowerupType::Hammer));
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "Powerup configs not initialized")) << Log().Dump();
}

} // namespace
