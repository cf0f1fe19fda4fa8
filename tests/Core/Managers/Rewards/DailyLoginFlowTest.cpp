// The rewards, daily login and store exchange managers over the real currencies and saved-record managers,
// as the engine starts them, against the backend stand-in: the saved record is written to disk and read
// back across restarts, on a manual clock in a local time zone far from UTC. The ad manager is not built:
// the test answers its keys.
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Advertisements/ShowRewardedAdDTO.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Currency/CurrenciesManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/LocalSession/PersistentUserDataManager.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/Managers/Payments/StoreExchangeManager.h"
#include "Core/Managers/Rewards/DailyLoginManager.h"
#include "Core/Managers/Rewards/RewardsManager.h"
#include "Core/Managers/Rewards/RewardsTestBus.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/CurrenciesSettingsBase.h"
#include "Core/Support/LocalBackend.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Backend/PaymentRoutes.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Runtime/Vector3.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

using namespace Platform;
using namespace VIDazedize::Managers;
using Platform::Backend::BackendRoutes;
using Platform::Backend::BackendServer;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Advertisements::AdUnitDTO;
using VIDazedize::Managers::Advertisements::ShowRewardedAdDTO;
using VIDazedize::Managers::Currencies::CurrenciesManager;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using VIDazedize::Managers::Payments::StoreExchangeManager;
using VIDazedize::Payments::TopUpBonus;
using VIDazedize::Payments::TopUpOption;
using SavedRecordManager =
    VIDazedize::Managers::LocalSession::PersistentUserDataManager<PersistentUserDataDTO>;
using VIDazedize::Managers::Rewards::DailyLoginManager;
using VIDazedize::Managers::Rewards::DailyLoginRewardSettings;
using VIDazedize::Managers::Rewards::RewardsManager;
using VIDazedize::Settings::RewardsSettingsBase;

namespace {

// The server, clock, settings and user last for the whole test, while the five managers are
// replaced at each start. What a player keeps across a restart must therefore have passed through
// the saved record or come from the server.
class DailyLoginFlowTest : public CoreTests::CoreTestFixture {
protected:
    // The backend, clock and request answers have to be in place before Start, because the
    // managers begin asking for them as they initialize.
    void SetUp() override {
        CoreTestFixture::SetUp();
        // Ten hours behind UTC: 08:00 UTC is still the previous local date.
        clock = std::make_shared<FixedClockSource>(DateTime::UtcNow().Date().AddHours(8),
                                                   TimeSpan::FromHours(-10));
        ClockSource::SetCurrent(clock);
        CoreTests::StartLocalBackend(server);
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        // Networking is one shared instance, so it is reset before this test's token is set. The
        // token is issued for the same id as the logged-in user below.
        VIDazedize::Network::Networking::Instance().ResetForTests();
        VIDazedize::Network::Networking::Instance().SetJWTAuthorization(server.IssueToken("u1"));
        settings = std::make_shared<RewardsSettingsBase>();
        settings->RewardsEndpoint = "/be/rewards?userId={0}&platform={1}&wheelType=DailyWheelBonusCash";
        currencySettings = std::make_shared<VIDazedize::Settings::CurrenciesSettingsBase>();
        currencySettings->GETBalancesEndpoint = "/dev/bank/balances/{0}";
        user = std::make_shared<Auth::User>();
        user->UserId = "u1";
        Answer(CoreEvents::Authentication::Request_LoggedUser, [this] { return Value(user); });
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetRewardsSettings,
               [this] { return Value(settings); });
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetCurrencySettings,
               [this] { return Value(currencySettings); });
        // The first start on this device; every later one reads the balances back from the saved record.
        Answer(CoreEvents::Authentication::Request_GetIsFirstSession, [this] { return Value(starts == 1); });
        // Network time and the local clock come from the same manual clock, so advancing it moves
        // both together.
        Answer(CoreEvents::Time::Request_NetworkTime, [this] { return Value(clock->UtcNow()); });
        // Ads are enabled and loaded throughout, so a bonus ad that is unavailable in these tests
        // was refused for its date.
        Answer(CoreEvents::Advertisements::Request_IsAdEnabledForPlacement, [] { return Value(true); });
        Answer(CoreEvents::Advertisements::Request_AdInternalIdFromPlacement,
               [] { return Value(std::string("bonus")); });
        Answer(CoreEvents::Advertisements::Request_IsRewardedAdLoaded, [] { return Value(true); });
        // Stands in for the ad manager: it keeps the request, and the test later calls its reward
        // callback as a finished ad would.
        Bus().AddEventListener(
            CoreEvents::Advertisements::Trigger_ShowRewardedAd,
            EventListener(this, "show", [this](const ArgsPtr& args) {
                shown =
                    VIDazedize::Utils::Extensions::GetNextArgAndDispose<std::shared_ptr<ShowRewardedAdDTO>>(
                        args);
            }));
        shop.Listen(CoreEvents::Payments::Trigger_OpenShopScreen);
    }
    void TearDown() override {
        // The managers are disposed while the server, the manual clock and the bus are still
        // there, since disposing writes the waiting save.
        Stop();
        CoreTests::StopLocalBackend(server);
        ClockSource::Reset();
        CoreTestFixture::TearDown();
    }

    template <class F>
    void Answer(EventKey key, F answer) {
        // The handler drops the request's arguments and calls the answer anew each time, so a
        // lambda that captures the fixture returns the current member and not the value from
        // SetUp.
        Bus().SetRequestListener(key, RequestHandler(this, std::string(key.Text()),
                                                     [answer](const ArgsPtr&) { return answer(); }));
    }
    // A start of the game: every manager made anew, in the engine's order and with its dependencies; the
    // saved record is read from disk.
    void Start() {
        // Counted before the managers are made, because the first-session answer compares it with
        // 1 while they initialize.
        ++starts;
        saved = std::make_shared<SavedRecordManager>();
        rewards = std::make_shared<RewardsManager>();
        currencies = std::make_shared<CurrenciesManager>();
        // Balances are read back from the saved record on later starts, so the currencies have to
        // wait for it.
        currencies->DependsOn({saved});
        daily = std::make_shared<DailyLoginManager>();
        // The daily login needs the calendar from the rewards manager and the claimed day from the
        // record before it can answer.
        daily->DependsOn({rewards, saved});
        exchange = std::make_shared<StoreExchangeManager>();
        for (const auto& manager : Managers()) {
            manager->StartInitializing();
        }
        // Initialization includes network requests, so frames are pumped until the last manager is
        // ready. A timeout fails with the log attached; a failed ASSERT here leaves this helper,
        // not the calling test.
        ASSERT_TRUE(Pump([this] {
            for (const auto& manager : Managers()) {
                if (!manager->IsInitialized()) {
                    return false;
                }
            }
            return true;
        })) << Log().Dump();
    }
    // The order matters twice: Start initializes from front to back and Stop disposes from back to
    // front. A new manager has to be added here as well as in Start and Stop.
    std::vector<std::shared_ptr<BaseManager>> Managers() const {
        return {saved, rewards, currencies, daily, exchange};
    }
    // The dispose of a restart, last made first; the saved record's waiting save is written.
    void Stop() {
        // This copy holds a reference to each manager until Stop returns, so none is destroyed
        // before the whole list has been disposed.
        auto managers = Managers();
        for (auto it = managers.rbegin(); it != managers.rend(); ++it) {
            // Entries are null before the first start and after a Stop, which makes a second Stop
            // harmless.
            if (*it) {
                (*it)->Dispose();
            }
        }
        saved.reset();
        rewards.reset();
        currencies.reset();
        daily.reset();
        exchange.reset();
    }
    void Restart() {
        Stop();
        Start();
    }
    // Claims through the bus and gives the day of the first row paid. Refusals and empty lists
    // both become 0, which cannot be mistaken for a day because the calendar begins at 1. This is
    // a real claim that changes balances, not a query.
    int ClaimedDay() {
        Value answer;
        Bus().Request(CoreEvents::Rewards::DailyLogin::Request_AttemptToClaimDailyReward, answer,
                      Args::Of(Vector3()));
        std::vector<DailyLoginRewardSettings> rows;
        if (!answer.TryGet(rows) || rows.empty()) {
            return 0;
        }
        return rows.front().Day;
    }
    // The live balance from the currencies manager, unlike Saved, which looks into the record.
    Decimal Balance(CurrencyType type) {
        return Bus().Request<Decimal>(CoreEvents::Currencies::Request_CurrencyBalance, type);
    }
    Decimal Coins() { return Balance(CurrencyType::PlayMoneyCoins); }
    // What the saved record holds of a currency.
    Decimal Saved(CurrencyType type) {
        for (const auto& entry : Record()->Currencies) {
            if (entry.CurrencyType == type) {
                return entry.Balance();
            }
        }
        // A currency without an entry reads as zero, so this cannot tell an absent entry from an
        // empty balance.
        return Decimal();
    }
    std::shared_ptr<PersistentUserDataDTO> Record() {
        return Bus().Request<std::shared_ptr<PersistentUserDataDTO>>(
            CoreEvents::PersistentUserData::Request_GetPUDObject);
    }
    // Offers the bonuses for a price in coins and gives back whether the exchange went through.
    bool Exchange(int price, std::vector<TopUpBonus> bonuses) {
        auto option = std::make_shared<TopUpOption>();
        option->Amount = Decimal(price);
        option->AmountCurrency = CurrencyType::PlayMoneyCoins;
        option->Bonuses = std::move(bonuses);
        return Bus().Request<bool>(CoreEvents::Payments::Exchange::Request_ProcessStoreExchange, option);
    }
    void WatchBonusAd() {
        // Cleared first, so the assertion below proves that this trigger asked for an ad and not
        // an earlier one.
        shown.reset();
        Bus().Trigger(CoreEvents::Rewards::DailyLogin::Trigger_AttemptToClaimDailyAdReward);
        ASSERT_TRUE(shown);
        shown->OnRewardedAdReceivedReward(std::make_shared<AdUnitDTO>());
    }

    // Declared first and so destroyed last of these members: the folder outlives the server and
    // the managers.
    TestSupport::TempDataFolder folder;
    BackendServer server;
    std::shared_ptr<FixedClockSource> clock;
    std::shared_ptr<RewardsSettingsBase> settings;
    std::shared_ptr<VIDazedize::Settings::CurrenciesSettingsBase> currencySettings;
    std::shared_ptr<Auth::User> user;
    int starts = 0;
    std::shared_ptr<SavedRecordManager> saved;
    std::shared_ptr<RewardsManager> rewards;
    std::shared_ptr<CurrenciesManager> currencies;
    std::shared_ptr<DailyLoginManager> daily;
    std::shared_ptr<StoreExchangeManager> exchange;
    std::shared_ptr<ShowRewardedAdDTO> shown;
    CoreTests::TriggerLog shop;
};

// The stand-in's new player starts with 500 coins and 1 major ticket; the fixture's calendar pays 50, 75,
// 100 coins, 1 ticket, 150 coins, 2 tickets, 300 coins.
TEST_F(DailyLoginFlowTest, TheCalendarPaysOneDayPerLocalDateAndStartsOverAfterTheSeventh) {
    // The first start fetches both the calendar and the balances, once each; the balance count has
    // to stay at 1 through the later restart.
    Start();
    EXPECT_EQ(server.RequestCount(BackendRoutes::Rewards), 1);
    EXPECT_EQ(server.RequestCount(Platform::Backend::PaymentRoutes::Balances), 1);
    EXPECT_EQ(Coins(), Decimal(500));
    EXPECT_EQ(ClaimedDay(), 1);
    EXPECT_EQ(Coins(), Decimal(550));
    EXPECT_EQ(Saved(CurrencyType::PlayMoneyCoins), Decimal(550));
    // DLCD holds the day to claim next, not the one just claimed.
    EXPECT_EQ(Record()->DLCD, 2);

    // A restart on the same local date (23:30) fetches again, offers nothing and pays nothing; the balance
    // comes back from the saved record, not from the backend.
    clock->Advance(TimeSpan::FromHours(1.5));
    Restart();
    EXPECT_EQ(server.RequestCount(BackendRoutes::Rewards), 2);
    EXPECT_EQ(server.RequestCount(Platform::Backend::PaymentRoutes::Balances), 1);
    EXPECT_EQ(Coins(), Decimal(550));
    EXPECT_FALSE(Bus().Request<bool>(CoreEvents::Rewards::DailyLogin::Request_IsDailyRewardAvailableToday));
    EXPECT_EQ(ClaimedDay(), 0);
    EXPECT_EQ(Coins(), Decimal(550));

    // Past local midnight (10:00 UTC), day 2.
    clock->Advance(TimeSpan::FromHours(0.5));
    Restart();
    // The clock stands at exactly 00:00 local time, so the first moment of a date already counts
    // as the new one. Day 2 adds 75 to the 550 coins.
    EXPECT_EQ(ClaimedDay(), 2);
    EXPECT_EQ(Coins(), Decimal(625));

    // One claim a day with a restart before each, so the streak has to survive on disk. Days 3, 5
    // and 7 add 550 coins, for 1175 in total, and days 4 and 6 add three tickets.
    for (int day = 3; day <= 7; ++day) {
        clock->Advance(TimeSpan::FromDays(1));
        Restart();
        EXPECT_EQ(ClaimedDay(), day);
    }
    EXPECT_EQ(Coins(), Decimal(625 + 100 + 150 + 300));
    EXPECT_EQ(Balance(CurrencyType::TicketsMajor), Decimal(1 + 3));
    // The value stays at 8, one past the calendar, until a new date is seen.
    EXPECT_EQ(Record()->DLCD, 8);

    // After the seventh day the calendar starts over at the start day the server sends.
    settings->DailyLoginStartDay = 2;
    clock->Advance(TimeSpan::FromDays(1));
    Restart();
    // Asked before the claim: the streak already reads 2, the server's start day, instead of 8 or
    // 1.
    EXPECT_EQ(Bus().Request<int>(CoreEvents::Rewards::DailyLogin::Request_UsersDailyRewardStreak), 2);
    EXPECT_EQ(ClaimedDay(), 2);
    EXPECT_EQ(Coins(), Decimal(625 + 100 + 150 + 300 + 75));
    // One more restart shows that the last payment reached the disk: 1175 + 75 = 1250 coins.
    Restart();
    EXPECT_EQ(Saved(CurrencyType::PlayMoneyCoins), Decimal(625 + 100 + 150 + 300 + 75));
}

TEST_F(DailyLoginFlowTest, TheBonusAdPaysOnceADateAndCollectsTheDayWhenWatchedFirst) {
    Start();
    // Nothing was claimed before the ad, so it pays both day 1's 50 coins and its own bonus of one
    // ticket.
    WatchBonusAd();
    EXPECT_EQ(Coins(), Decimal(550));
    EXPECT_EQ(Balance(CurrencyType::TicketsMajor), Decimal(2));
    EXPECT_FALSE(Bus().Request<bool>(CoreEvents::Rewards::DailyLogin::Request_IsDailyRewardAdAvailableToday));

    Restart();
    // The used-up ad and the collected day are both remembered across the restart, so neither can
    // be taken twice on one date.
    EXPECT_FALSE(Bus().Request<bool>(CoreEvents::Rewards::DailyLogin::Request_IsDailyRewardAdAvailableToday));
    EXPECT_EQ(ClaimedDay(), 0);
    EXPECT_EQ(Balance(CurrencyType::TicketsMajor), Decimal(2));

    clock->Advance(TimeSpan::FromDays(1));
    Restart();
    EXPECT_TRUE(Bus().Request<bool>(CoreEvents::Rewards::DailyLogin::Request_IsDailyRewardAdAvailableToday));
    // Here the day is claimed first, so the ad that follows adds just its ticket: coins go from
    // 550 to 625 by the claim alone.
    EXPECT_EQ(ClaimedDay(), 2);
    WatchBonusAd();
    EXPECT_EQ(Coins(), Decimal(625));
    EXPECT_EQ(Balance(CurrencyType::TicketsMajor), Decimal(3));
    Restart();
    EXPECT_EQ(Saved(CurrencyType::TicketsMajor), Decimal(3));
}

// An exchange that can be paid takes the coins and pays each bonus; one that cannot changes no
// balance and opens the shop instead.
TEST_F(DailyLoginFlowTest, AStoreExchangeTakesThePriceOrOpensTheShopOnCoins) {
    Start();
    ASSERT_EQ(Coins(), Decimal(500));
    EXPECT_TRUE(
        Exchange(300, {{Decimal(2), CurrencyType::TicketsMajor}, {Decimal(5), CurrencyType::TicketsMinor}}));
    // 500 - 300 leaves 200 coins, and one major ticket grows to 3. The 10 minor tickets mean that
    // the player held 5 before the purchase.
    EXPECT_EQ(Coins(), Decimal(200));
    EXPECT_EQ(Balance(CurrencyType::TicketsMajor), Decimal(3));
    EXPECT_EQ(Balance(CurrencyType::TicketsMinor), Decimal(10));
    EXPECT_EQ(shop.Count(CoreEvents::Payments::Trigger_OpenShopScreen), 0);

    // A copy of the list, not a reference into the live record, so the later size check compares
    // two separate states.
    const auto before = Record()->Currencies;
    // One coin more than the 200 left, which pins the limit of what can be afforded.
    EXPECT_FALSE(Exchange(201, {{Decimal(1), CurrencyType::TicketsMajor}}));
    EXPECT_EQ(Coins(), Decimal(200));
    EXPECT_EQ(Balance(CurrencyType::TicketsMajor), Decimal(3));
    ASSERT_EQ(shop.Count(CoreEvents::Payments::Trigger_OpenShopScreen), 1);
    // The shop is told which currency ran short, here the coins of the price and not the tickets
    // on offer.
    EXPECT_EQ(VIDazedize::Utils::Extensions::GetNextArgAndDispose<CurrencyType>(
                  shop.Last(CoreEvents::Payments::Trigger_OpenShopScreen)),
              CurrencyType::PlayMoneyCoins);
    ASSERT_EQ(Record()->Currencies.size(), before.size());

    // The price and the bonuses of the successful exchange come back from the saved record.
    Restart();
    EXPECT_EQ(Coins(), Decimal(200));
    EXPECT_EQ(Balance(CurrencyType::TicketsMinor), Decimal(10));
}

} // namespace
