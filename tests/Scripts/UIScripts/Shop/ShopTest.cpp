// The shop's two forms: the order of the offers, the groups each form puts them in, the popup's title and
// the screen's focus scroll.
#include "ShopFixture.h"

#include <gtest/gtest.h>

namespace ShopTests {

struct OrderCase {
    const char* name;
    bool orderOnClient;
    std::vector<std::shared_ptr<TopUpOption>> store;
    std::vector<std::string> expected;
};

// Offers sort by a currency key and then by price, the fourth argument of Offer. The key is the
// currency of a consumable's or exchange's single bonus, and 0 for the other offers here, which
// puts them first. Price and not the granted amount decides: exchange grants 3 and minor5 grants
// 5, yet exchange comes last because 300 is more than 5.
TEST(ShopOffersTest, OffersSortByTheirSingleCurrencyThenAmountOrKeepTheStoresOrder) {
    const auto minor5 = Offer("minor5", TopUpType::Shop, IAPType::Consumable, 5, {{5, Minor}});
    const auto minor2 = Offer("minor2", TopUpType::Shop, IAPType::Consumable, 2, {{2, Minor}});
    const auto coins9 = Offer("coins9", TopUpType::Shop, IAPType::Consumable, 9, {{900, Coins}});
    const auto bundle = Offer("bundle", TopUpType::Shop, IAPType::Consumable, 20, {{900, Coins}, {1, Minor}});
    // Its single bonus is coins, but a non-consumable still gets key 0, so it sorts by its price
    // of 1 among the bundles and not with the coins.
    const auto noAds = Offer("noAds", TopUpType::Shop, IAPType::NonConsumable, 1, {{500, Coins}});
    const auto exchange = Offer("exchange", TopUpType::Shop, IAPType::Exchange, 300, {{3, Minor}});
    const auto bare = Offer("bare", TopUpType::Shop, IAPType::Consumable, 3, {});
    // A missing list is a different input from an empty one, so it is removed here; the ordering
    // has to look at the pointer before the count.
    bare->Bonuses.reset();
    // Same currency and price as coins9 but a larger grant: if the grant took part in the order,
    // coins9 would come first in the tie case.
    const auto coins9b = Offer("coins9b", TopUpType::Shop, IAPType::Consumable, 9, {{1000, Coins}});
    const std::vector<OrderCase> cases{
        {"currency then amount; several bonuses key 0",
         true,
         {minor5, minor2, coins9, bundle},
         {"bundle", "coins9", "minor2", "minor5"}},
        {"the store's order when the shop does not order",
         false,
         {minor5, minor2, coins9, bundle},
         {"minor5", "minor2", "coins9", "bundle"}},
        {"other kinds and no bonus list key 0, by amount",
         true,
         {coins9, noAds, bare, bundle},
         {"noAds", "bare", "bundle", "coins9"}},
        {"an exchange keys by its bonus", true, {exchange, minor5, coins9}, {"coins9", "minor5", "exchange"}},
        {"equal on both keys keep the store's order", true, {coins9b, coins9}, {"coins9b", "coins9"}},
        {"nulls dropped", true, {nullptr, minor2}, {"minor2"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, Ids(ShopOffers::Ordered(c.store, c.orderOnClient))) << c.name;
    }
}

// Amounts are rounded and not cut, so 3.999 becomes x4, and trailing zeros are left out, so 2.5 is
// x2.5 and not x2.50.
TEST(ShopOffersTest, AmountsShowAtMostTwoDecimals) {
    const std::vector<std::pair<double, std::string>> amounts{
        {100, "x100"}, {2.5, "x2.5"}, {0.25, "x0.25"}, {3.999, "x4"}, {0, "x0"}};
    for (const auto& [amount, text] : amounts) {
        EXPECT_EQ(text, ShopOffers::AmountText(Platform::Decimal(amount))) << amount;
    }
    EXPECT_EQ("300 x<sprite=0>", ShopOffers::ExchangePriceText(Platform::Decimal(300)));
    EXPECT_EQ("12.5 x<sprite=0>", ShopOffers::ExchangePriceText(Platform::Decimal(12.5)));
}

TEST(ShopPopupTitleTest, TheTitleNamesTheAskedCurrency) {
    const std::vector<std::pair<CurrencyType, std::string>> titles{
        {Coins, "Golden Screws"},
        {Major, "Platinum Tickets"},
        {Minor, "Silver Tickets"},
        {CurrencyType::None, "Popup Shop"},
        {CurrencyType::PachinkoBallsGold, "Popup Shop"}};
    for (const auto& [currency, title] : titles) {
        EXPECT_EQ(title, ShopPopup::TitleFor(currency)) << static_cast<int>(currency);
    }
}

// To get into the popup an offer must be of the in-game kind and grant the asked currency. Its
// kind and its number of bonuses then pick the group. Coins are the exception, with one shared
// group in place of three.
TEST_F(ShopTest, ThePopupListsOnlyTheInGameOffersOfItsCurrencyInTheirGroups) {
    *store = {
        Offer("shop-minor", TopUpType::Shop, IAPType::Consumable, 1, {{5, Minor}}),
        Offer("minor-single", TopUpType::IngameShop, IAPType::Consumable, 2, {{5, Minor}}),
        Offer("bundle-a", TopUpType::IngameShop, IAPType::Consumable, 3, {{100, Coins}, {2, Minor}}),
        Offer("bundle-b", TopUpType::IngameShop, IAPType::Consumable, 4, {{200, Coins}, {3, Minor}}),
        Offer("bundle-c", TopUpType::IngameShop, IAPType::Consumable, 5, {{300, Coins}, {4, Minor}}),
        Offer("minor-swap", TopUpType::IngameShop, IAPType::Exchange, 200, {{2, Minor}}),
        Offer("major-single", TopUpType::IngameShop, IAPType::Consumable, 6, {{1, Major}}),
        Offer("coins-single", TopUpType::IngameShop, IAPType::Consumable, 7, {{900, Coins}}),
        Offer("minor-sub", TopUpType::IngameShop, IAPType::NonConsumable, 8, {{1, Minor}}),
    };
    // Nine offers give four slots. shop-minor belongs to the other form, major-single and
    // coins-single grant no silver, minor-sub is a non-consumable, and bundle-c goes over the
    // limit of two bundles.
    auto popup = OpenPopup(Minor);
    EXPECT_EQ("Silver Tickets", popup->_shopTitle->text());
    EXPECT_EQ((std::vector<std::string>{"minor-single"}),
              In(popup->ShopItems(), popup->_singleConsumableGroup));
    EXPECT_EQ((std::vector<std::string>{"bundle-a", "bundle-b"}),
              In(popup->ShopItems(), popup->_groupConsumableGroup))
        << "only the first two bundles";
    EXPECT_EQ((std::vector<std::string>{"minor-swap"}), In(popup->ShopItems(), popup->_exchangeGroup));
    EXPECT_EQ(4u, popup->ShopItems().size());
    EXPECT_TRUE(popup->_singleConsumableGroup->activeSelf());
    EXPECT_TRUE(popup->_exchangeGroup->activeSelf());
    EXPECT_FALSE(popup->_groupOnlyConsumableGroup->activeSelf()) << "an empty group is off";

    // For coins every matching offer, exchanges included, sits in the one group.
    *store = {
        Offer("coins-single", TopUpType::IngameShop, IAPType::Consumable, 7, {{900, Coins}}),
        Offer("bundle-a", TopUpType::IngameShop, IAPType::Consumable, 3, {{100, Coins}, {2, Minor}}),
        Offer("coin-swap", TopUpType::IngameShop, IAPType::Exchange, 5, {{500, Coins}}),
        Offer("minor-single", TopUpType::IngameShop, IAPType::Consumable, 2, {{5, Minor}}),
    };
    popup = OpenPopup(Coins);
    EXPECT_EQ("Golden Screws", popup->_shopTitle->text());
    // The bundle has key 0 and leads; the other two share the coins key and sort by price, 5
    // before 7, which differs from the store's order.
    EXPECT_EQ((std::vector<std::string>{"bundle-a", "coin-swap", "coins-single"}),
              In(popup->ShopItems(), popup->_groupOnlyConsumableGroup));
    EXPECT_EQ(3u, popup->ShopItems().size());
    EXPECT_TRUE(popup->_groupOnlyConsumableGroup->activeSelf());
    EXPECT_FALSE(popup->_singleConsumableGroup->activeSelf());
    EXPECT_FALSE(popup->_exchangeGroup->activeSelf());
}

// The screen takes the offers of the shop kind and groups them as packs, bundles, exchanges and ad
// removal. One offer can fill two slots: no-ads is a single-bonus consumable and also unlocks ad
// removal. Blocking ads removes the ad-removal group but leaves the pack slot.
TEST_F(ShopTest, TheScreenGroupsTheShopOffersAndListsAdRemovalOnlyWhileAdsShow) {
    auto noAdsPack = Offer("no-ads", TopUpType::Shop, IAPType::Consumable, 7, {{500, Coins}});
    noAdsPack->FeatureUnlock = std::vector<std::optional<VIDazedize::Payments::IAPFeatureUnlock>>{
        VIDazedize::Payments::IAPFeatureUnlock{"NoForcedAds", ""}};
    auto noAdsBundle =
        Offer("no-ads-bundle", TopUpType::Shop, IAPType::NonConsumable, 9, {{500, Coins}, {2, Minor}});
    noAdsBundle->FeatureUnlock = noAdsPack->FeatureUnlock;
    *store = {
        Offer("coins", TopUpType::Shop, IAPType::Consumable, 5, {{1000, Coins}}),
        Offer("bundle", TopUpType::Shop, IAPType::Consumable, 10, {{2500, Coins}, {2, Minor}}),
        Offer("swap", TopUpType::Shop, IAPType::Exchange, 300, {{3, Minor}}),
        Offer("in-game", TopUpType::IngameShop, IAPType::Consumable, 1, {{800, Coins}}),
        noAdsPack,
        noAdsBundle,
    };
    auto screen = OpenScreen(CurrencyType::None);
    EXPECT_EQ((std::vector<std::string>{"coins", "no-ads"}),
              In(screen->ShopItems(), screen->_singleConsumableGroup))
        << "an ad-removal consumable is also a pack";
    EXPECT_EQ((std::vector<std::string>{"bundle"}), In(screen->ShopItems(), screen->_groupConsumableGroup));
    EXPECT_EQ((std::vector<std::string>{"swap"}), In(screen->ShopItems(), screen->_exchangeGroup));
    EXPECT_EQ((std::vector<std::string>{"no-ads-bundle", "no-ads"}),
              In(screen->ShopItems(), screen->_noAdGroup))
        << "the bundle by its two bonuses";
    std::vector<std::string> looks;
    for (const auto& slot : screen->ShopItems()) {
        if (slot->transform().parent() == &screen->_noAdGroup->transform()) {
            // Ad-removal slots use their own component even for the consumable offer, and the
            // title tells the bundle look from the single one.
            ASSERT_TRUE(std::dynamic_pointer_cast<ShopNonConsumableSlot>(slot));
            looks.push_back(slot->_title->text());
        }
    }
    EXPECT_EQ((std::vector<std::string>{"No ads bundle", "No ads"}), looks);
    EXPECT_EQ(1u, All(CoreEvents::Advertisements::Trigger_UnhideBannerCloseBtn).size());

    // Ads already blocked: no ad-removal slot, and that group goes.
    record->BNRAFU = true;
    // The first screen has to go before the next opens; if it were still alive, its listeners
    // could answer the bus events below as well and add to the counts.
    Platform::DestroyImmediate(screen->gameObjectPtr());
    screen = OpenScreen(CurrencyType::None);
    EXPECT_TRUE(In(screen->ShopItems(), screen->_noAdGroup).empty());
    EXPECT_FALSE(screen->_noAdGroup->activeSelf());
    EXPECT_EQ((std::vector<std::string>{"coins", "no-ads"}),
              In(screen->ShopItems(), screen->_singleConsumableGroup));

    // The listeners: the banner's close button follows the block and the banner.
    Bus().Trigger(CoreEvents::Advertisements::Trigger_BlockStatusChanged, true);
    EXPECT_EQ(1u, All(CoreEvents::Advertisements::Trigger_HideBannerCloseBtn).size());
    Bus().Trigger(CoreEvents::Advertisements::Trigger_BannerAdDisplayed);
    EXPECT_GE(All(CoreEvents::Advertisements::Trigger_ShowBannerCloseBtn).size(), 1u);
}

// A screen opened with a focus scrolls down until the wanted slot is in view, and a focus that
// matches no slot leaves the list where it is. The six coin packs come first, so that the platinum
// pack and the exchange start lower in the list.
TEST_F(ShopTest, TheFocusScrollBringsTheTopSlotOfTheCurrencyIntoViewAndOnlyThen) {
    for (int i = 0; i < 6; ++i) {
        store->push_back(Offer("coins" + std::to_string(i), TopUpType::Shop, IAPType::Consumable, 1 + i,
                               {{100 * (i + 1), Coins}}));
    }
    store->push_back(Offer("major", TopUpType::Shop, IAPType::Consumable, 20, {{2, Major}}));
    store->push_back(Offer("swap", TopUpType::Shop, IAPType::Exchange, 300, {{3, Minor}}));
    struct Case {
        const char* name;
        CurrencyType focus;
        // The exchanges are asked for by this flag and not by a currency, so the last case
        // combines it with None.
        bool exchange;
        bool moves;
    };
    const std::vector<Case> cases{
        {"no focus", CurrencyType::None, false, false},
        {"a currency no slot grants", CurrencyType::PachinkoBallsGold, false, false},
        {"platinum tickets, below the packs", Major, false, true},
        {"the exchanges", CurrencyType::None, true, true},
    };
    for (const auto& c : cases) {
        auto screen = OpenScreen(c.focus, c.exchange);
        RunFrames(2);
        // The scroll position depends on the size of the list, so the layout is rebuilt before the
        // start is read; otherwise a change of layout could pass for a scroll.
        Platform::UI::LayoutRebuilder::RebuildScene(Platform::Scene::Active());
        const float start = screen->_scrollRect->verticalNormalizedPosition();
        // The end position counts once the scroll is over, so a scroll still running at the limit
        // stops the test rather than being measured halfway.
        ASSERT_TRUE(RunUntil([&] { return !screen->FocusScrollRunning(); }, 60)) << c.name;
        const float end = screen->_scrollRect->verticalNormalizedPosition();
        if (c.moves) {
            // The normalized position falls as the list scrolls down, and the margin of 0.01 keeps
            // rounding from counting as a move.
            EXPECT_LT(end, start - 0.01f) << c.name << ": the list scrolls down to it";
        } else {
            EXPECT_FLOAT_EQ(start, end) << c.name;
        }
        Platform::DestroyImmediate(screen->gameObjectPtr());
    }
}

} // namespace ShopTests
