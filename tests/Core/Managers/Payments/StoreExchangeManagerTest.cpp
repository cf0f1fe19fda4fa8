/*
 * Checks the exchange of one in-game currency for others: the price is taken and the bonuses
 * credited, or the request is refused and the balances stay as they were. Each test sets a
 * starting balance, sends an option over the bus to the manager and reads the result from three
 * places: the returned bool, the balance holder with its count of changes, and the log of
 * triggers. The last test also covers the filter that drops options with negative amounts from a
 * list that has been read.
 */
#include "Core/Managers/Payments/StoreExchangeManager.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/Managers/Rewards/RewardsTestBus.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Platform;
using namespace VIDazedize::Managers;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Managers::Payments::StoreExchangeManager;
using VIDazedize::Payments::TopUpBonus;
using VIDazedize::Payments::TopUpOption;
using VIDazedize::Utils::Extensions;

namespace {

class StoreExchangeManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        balances.Attach();
        // The log has to listen before the manager starts. A count of 0 in a test proves something
        // only for an event registered here.
        log.Listen(CoreEvents::Payments::Trigger_OpenShopScreen);
        log.Listen(CoreEvents::Analytics::Trigger_AnalyticEvent);
        manager = std::make_shared<StoreExchangeManager>();
        manager->StartInitializing();
        // The manager must be ready without a frame being run. If this assertion fails, gtest
        // skips the test body but still calls TearDown, where manager is already set.
        ASSERT_TRUE(manager->IsInitialized());
    }
    void TearDown() override {
        // The manager is disposed of before the base fixture it works on is torn down.
        manager->Dispose();
        CoreTestFixture::TearDown();
    }

    bool Exchange(std::shared_ptr<TopUpOption> option) {
        return Bus().Request<bool>(CoreEvents::Payments::Exchange::Request_ProcessStoreExchange,
                                   std::move(option));
    }
    // The bonuses are optional so that a test can tell an absent list from an empty one. Id stays
    // unset, since these tests do not look at it.
    static std::shared_ptr<TopUpOption> Option(int price, CurrencyType currency,
                                               std::optional<std::vector<TopUpBonus>> bonuses) {
        auto option = std::make_shared<TopUpOption>();
        option->Amount = Decimal(price);
        option->AmountCurrency = currency;
        option->Bonuses = std::move(bonuses);
        return option;
    }
    // Takes the first argument of the latest analytics trigger, which is the event name.
    std::string LastAnalytics() {
        return Extensions::GetNextArgAndDispose<std::string>(
            log.Last(CoreEvents::Analytics::Trigger_AnalyticEvent));
    }

    CoreTests::CurrencyBalances balances;
    CoreTests::TriggerLog log;
    std::shared_ptr<StoreExchangeManager> manager;
};

TEST_F(StoreExchangeManagerTest, EnoughCoinsTakeThePriceAndCreditEveryBonus) {
    // The balance equals the price exactly, 500 against 500, which pins the boundary: having just
    // enough is enough, and 0 remains.
    balances.balances[CurrencyType::PlayMoneyCoins] = Decimal(500);
    const std::vector<TopUpBonus> bonuses{{Decimal(3), CurrencyType::TicketsMajor},
                                          {Decimal(2), CurrencyType::TicketsMinor}};
    EXPECT_TRUE(Exchange(Option(500, CurrencyType::PlayMoneyCoins, bonuses)));
    EXPECT_EQ(balances.Of(CurrencyType::PlayMoneyCoins), Decimal(0));
    EXPECT_EQ(balances.Of(CurrencyType::TicketsMajor), Decimal(3));
    EXPECT_EQ(balances.Of(CurrencyType::TicketsMinor), Decimal(2));
    EXPECT_EQ(LastAnalytics(), "AnalyticsEvent.Exchange.StoreExchangeSuccess");
    EXPECT_EQ(log.Count(CoreEvents::Payments::Trigger_OpenShopScreen), 0);
}

TEST_F(StoreExchangeManagerTest, AShortfallOpensTheShopOnCoinsAndChangesNoBalance) {
    // One diamond short, 9 against 10, is the smallest shortfall in whole units.
    balances.balances[CurrencyType::PlayMoneyDiamonds] = Decimal(9);
    EXPECT_FALSE(Exchange(Option(10, CurrencyType::PlayMoneyDiamonds,
                                 std::vector<TopUpBonus>{{Decimal(1), CurrencyType::PlayMoneyCoins}})));
    // Counting changes is stricter than comparing balances, because taking the price and giving it
    // back would also end at 9.
    EXPECT_EQ(balances.changes, 0);
    const auto shop = log.Last(CoreEvents::Payments::Trigger_OpenShopScreen);
    ASSERT_TRUE(shop);
    // The shop opens on coins even though the currency that ran short is diamonds.
    EXPECT_EQ(Extensions::GetNextArgAndDispose<CurrencyType>(shop), CurrencyType::PlayMoneyCoins);
    EXPECT_EQ(LastAnalytics(), "AnalyticsEvent.Exchange.StoreExchangeFailed");
}

TEST_F(StoreExchangeManagerTest, AnEmptyOrAbsentBonusListTakesThePriceAndGrantsNothing) {
    for (auto bonuses : {std::optional<std::vector<TopUpBonus>>(std::vector<TopUpBonus>{}),
                         std::optional<std::vector<TopUpBonus>>()}) {
        // Both the balance and the counter are set again for each round, as the first round leaves
        // 60 coins and one change behind.
        balances.balances[CurrencyType::PlayMoneyCoins] = Decimal(100);
        balances.changes = 0;
        EXPECT_TRUE(Exchange(Option(40, CurrencyType::PlayMoneyCoins, bonuses)));
        EXPECT_EQ(balances.Of(CurrencyType::PlayMoneyCoins), Decimal(60));
        // The single change is the price, 100 - 40 = 60. No bonus adds an entry, not even one of
        // zero.
        EXPECT_EQ(balances.changes, 1);
    }
    // A null option is answered with false.
    EXPECT_FALSE(Exchange(nullptr));
}

// An option whose amounts are negative would move balances the wrong way: a price of -500 adds coins, a
// bonus of -100 takes them. It is dropped where the top-up list is read, each with a line naming its key,
// and the exchange refuses one that reaches it from elsewhere, changing no balance.
TEST_F(StoreExchangeManagerTest, AnOptionWithANegativeAmountIsRefusedWhereReadAndByTheExchange) {
    struct Case {
        const char* json;
        const char* key;
    };
    // Each row has one negative amount in a different place. In the last row the first bonus is
    // valid and only the second, at index 1 counting from zero, is negative, so one bad entry is
    // enough to refuse the whole option.
    const Case cases[] = {
        {R"({"Id":"price","Amount":-500,"AmountCurrency":3})", "Amount"},
        {R"({"Id":"single","Amount":10,"AmountCurrency":3,"Bonus":-1,"BonusCurrencyType":31})", "Bonus"},
        {R"({"Id":"listed","Amount":10,"AmountCurrency":3,"Bonuses":[{"BonusAmount":5,"BonusCurrencyType":31},)"
         R"({"BonusAmount":-100,"BonusCurrencyType":3}]})",
         "Bonuses[1].BonusAmount"},
    };
    // The list opens with two edge cases: a null entry, which must be dropped as well, and a price
    // of 0, which is not negative and must stay. Five entries go in and only "fine" comes out.
    std::string list = R"([null,{"Id":"fine","Amount":0,"AmountCurrency":3,"Bonuses":[]})";
    for (const auto& c : cases) {
        list += std::string(",") + c.json;
    }
    auto options =
        VIDazedize::Utils::JsonConvertCustom::DeserializeObject<std::vector<std::shared_ptr<TopUpOption>>>(
            list + "]");
    TopUpOption::DropRefusedOptions(options);
    ASSERT_EQ(1u, options.size());
    EXPECT_EQ("fine", options.front()->Id);

    // With 20 coins the prices of 10 are affordable, so those two options are refused for their
    // negative bonus and not for a shortfall.
    balances.balances[CurrencyType::PlayMoneyCoins] = Decimal(20);
    for (const auto& c : cases) {
        const auto id = VIDazedize::Utils::JsonConvertCustom::DeserializeObject<TopUpOption>(c.json).Id;
        EXPECT_TRUE(
            Log().Contains(LogType::Error, "Top-up option " + id + " refused: " + c.key + " is negative"))
            << Log().Dump();
        balances.changes = 0;
        // The option is read again from its JSON and skips the filter. Reading alone lets a
        // negative amount through, so the exchange has to check for itself.
        auto option = std::make_shared<TopUpOption>(
            VIDazedize::Utils::JsonConvertCustom::DeserializeObject<TopUpOption>(c.json));
        EXPECT_FALSE(Exchange(option)) << c.json;
        EXPECT_EQ(0, balances.changes) << c.json;
        EXPECT_EQ(Decimal(20), balances.Of(CurrencyType::PlayMoneyCoins));
        // The exchange logs its own wording, which shows that this refusal is separate from the
        // filter's. For the last row it reads "Store exchange listed refused:
        // Bonuses[1].BonusAmount is negative".
        EXPECT_TRUE(
            Log().Contains(LogType::Error, "Store exchange " + id + " refused: " + c.key + " is negative"));
    }
}

} // namespace
