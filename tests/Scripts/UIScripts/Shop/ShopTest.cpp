// The shop's two forms from their templates over a bus that answers what the store, the settings and the
// balances would: the order of offers, the groups each form puts them in, the popup's title, the slots'
// texts and buttons, and the screen's focus scroll.
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/Settings/PaymentsSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/TweenAnimation.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Popups/ShopPopup.h"
#include "Scripts/UIScripts/Popups/ShopPopupDto.h"
#include "Scripts/UIScripts/Screens/Shop/ShopScreen.h"
#include "Scripts/UIScripts/Screens/Shop/ShopScreenDTO.h"
#include "Scripts/UIScripts/Shop/ShopSlots.h"
#include "Scripts/UIScripts/UiUtils/NavigationButtonAnimations.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ShopTests {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventKey;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Payments::IAPType;
using VIDazedize::Payments::TopUpLabel;
using VIDazedize::Payments::TopUpOption;
using VIDazedize::Payments::TopUpType;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::UI::Popups::ShopPopup;
using ZiBPlatform::UI::Popups::ShopPopupDto;
using ZiBPlatform::UI::Screens::ShopScreen;
using ZiBPlatform::UI::Screens::ShopScreenDTO;
using namespace ZiBPlatform::UI::Shop;
using Bonuses = std::vector<std::pair<double, CurrencyType>>;

constexpr auto Coins = CurrencyType::PlayMoneyCoins;
constexpr auto Minor = CurrencyType::TicketsMinor;
constexpr auto Major = CurrencyType::TicketsMajor;

std::shared_ptr<TopUpOption> Offer(const std::string& id, TopUpType where, IAPType kind, double amount,
                                   const Bonuses& bonuses) {
    auto option = std::make_shared<TopUpOption>();
    option->Id = id;
    option->TopUpType = where;
    option->IAPType = kind;
    option->Amount = Platform::Decimal(amount);
    option->AmountCurrency = kind == IAPType::Exchange ? Coins : CurrencyType::RealMoney;
    std::vector<VIDazedize::Payments::TopUpBonus> list;
    for (const auto& [value, currency] : bonuses) {
        list.push_back({Platform::Decimal(value), currency});
    }
    option->Bonuses = std::move(list);
    return option;
}

std::vector<std::string> Ids(const std::vector<std::shared_ptr<TopUpOption>>& options) {
    std::vector<std::string> ids;
    for (const auto& option : options) {
        ids.push_back(option->Id);
    }
    return ids;
}

struct OrderCase {
    const char* name;
    bool orderOnClient;
    std::vector<std::shared_ptr<TopUpOption>> store;
    std::vector<std::string> expected;
};

TEST(ShopOffersTest, OffersSortByTheirSingleCurrencyThenAmountOrKeepTheStoresOrder) {
    const auto minor5 = Offer("minor5", TopUpType::Shop, IAPType::Consumable, 5, {{5, Minor}});
    const auto minor2 = Offer("minor2", TopUpType::Shop, IAPType::Consumable, 2, {{2, Minor}});
    const auto coins9 = Offer("coins9", TopUpType::Shop, IAPType::Consumable, 9, {{900, Coins}});
    const auto bundle = Offer("bundle", TopUpType::Shop, IAPType::Consumable, 20, {{900, Coins}, {1, Minor}});
    const auto noAds = Offer("noAds", TopUpType::Shop, IAPType::NonConsumable, 1, {{500, Coins}});
    const auto exchange = Offer("exchange", TopUpType::Shop, IAPType::Exchange, 300, {{3, Minor}});
    const auto bare = Offer("bare", TopUpType::Shop, IAPType::Consumable, 3, {});
    bare->Bonuses.reset();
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

class ShopTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        EventManager::Instance().ResetForTests();
        ShopConsumableSlot::RegisterTemplate();
        ShopGroupConsumableSlot::RegisterTemplate();
        ShopNonConsumableSlot::RegisterTemplates();
        ShopExchangeItem::RegisterTemplate();
        ShopScreen::RegisterTemplate();
        ShopPopup::RegisterTemplate();
        settings = std::make_shared<VIDazedize::Settings::PaymentsSettingsBase>();
        record = std::make_shared<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>();
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetPaymentsSettings,
               [this](const Platform::ArgsPtr&) { return Platform::Value(settings); });
        Answer(CoreEvents::Payments::TopUp::Request_GetTopUpOptions,
               [this](const Platform::ArgsPtr&) { return Platform::Value(store); });
        Answer(CoreEvents::Payments::TopUp::Request_GetLocalizedInAppPurchasePrice,
               [](const Platform::ArgsPtr& args) {
                   auto option = Extensions::GetNextArg<std::shared_ptr<TopUpOption>>(args);
                   return Platform::Value("$" + option->Amount.ToString("0.00"));
               });
        Answer(CoreEvents::PersistentUserData::Request_GetPUDObject,
               [this](const Platform::ArgsPtr&) { return Platform::Value(record); });
        Answer(CoreEvents::Assets::Request_IsAssetAvailable, [this](const Platform::ArgsPtr& args) {
            return Platform::Value(available.count(Extensions::GetNextArg<std::string>(args)) > 0);
        });
        Answer(CoreEvents::Currencies::Request_CurrencyBalance,
               [](const Platform::ArgsPtr&) { return Platform::Value(Platform::Decimal(50)); });
        for (auto key : {CoreEvents::Payments::TopUp::Trigger_StartMakingTopUp,
                         CoreEvents::Currencies::Trigger_DisableAutoBalanceUpdate,
                         CoreEvents::Advertisements::Trigger_HideBannerCloseBtn,
                         CoreEvents::Advertisements::Trigger_ShowBannerCloseBtn,
                         CoreEvents::Advertisements::Trigger_UnhideBannerCloseBtn}) {
            Record(key);
        }
    }
    void TearDown() override {
        Platform::Tweens::KillAll();
        for (auto& object : objects) {
            if (object && !object->IsDestroyed()) {
                Platform::DestroyImmediate(object);
            }
        }
        objects.clear();
        for (const char* key :
             {ShopConsumableSlot::TemplateKey, ShopGroupConsumableSlot::TemplateKey,
              ShopNonConsumableSlot::NoAdTemplateKey, ShopNonConsumableSlot::NoAdBundleTemplateKey,
              ShopExchangeItem::TemplateKey, ShopScreen::TemplateKey, ShopPopup::TemplateKey}) {
            Platform::Templates::Unregister(key);
        }
        Platform::UI::LayoutRebuilder::Reset();
        EventManager::Instance().ResetForTests();
        LoopFixture::TearDown();
    }

    static EventManager& Bus() { return EventManager::Instance(); }
    void Answer(EventKey key, std::function<Platform::Value(const Platform::ArgsPtr&)> answer) {
        Bus().SetRequestListener(key, RequestHandler([answer](const Platform::ArgsPtr& args) {
                                     auto value = answer(args);
                                     if (args) {
                                         args->ReleaseCursor();
                                     }
                                     return value;
                                 }));
    }
    void Record(EventKey key) {
        const std::string name(key.Text());
        Bus().AddEventListener(key, EventListener([this, name](const Platform::ArgsPtr& args) {
                                   fired.emplace_back(name, args);
                               }));
    }
    std::vector<Platform::ArgsPtr> All(EventKey key) const {
        std::vector<Platform::ArgsPtr> found;
        for (const auto& [name, args] : fired) {
            if (name == key.Text()) {
                found.push_back(args);
            }
        }
        return found;
    }

    std::shared_ptr<ShopPopup> OpenPopup(CurrencyType filter) {
        auto root = Platform::Templates::Instantiate(ShopPopup::TemplateKey);
        objects.push_back(root);
        root->SetActive(true);
        auto popup = root->GetComponent<ShopPopup>();
        auto dto = std::make_shared<ShopPopupDto>();
        dto->FilterType = filter;
        popup->Initialize(Platform::Args::Of(
            std::static_pointer_cast<VIDazedize::UI::Managers::Popups::PopupBaseDTO>(dto)));
        RunUntil([&] { return !popup->Refreshing(); }, 10);
        return popup;
    }
    std::shared_ptr<ShopScreen> OpenScreen(CurrencyType focus, bool exchange = false) {
        auto root = Platform::Templates::Instantiate(ShopScreen::TemplateKey);
        objects.push_back(root);
        root->SetActive(true);
        auto screen = root->GetComponent<ShopScreen>();
        auto dto = std::make_shared<ShopScreenDTO>();
        dto->FocusOnCurrency = focus;
        dto->FocusOnExchange = exchange;
        screen->Initialize(Platform::Args::Of(
            std::static_pointer_cast<VIDazedize::UI::Managers::Screens::ScreenBaseDTO>(dto)));
        return screen;
    }
    template <class T>
    std::shared_ptr<T> Slot(const std::string& key, std::shared_ptr<TopUpOption> option) {
        auto root = Platform::Templates::Instantiate(key);
        objects.push_back(root);
        auto slot = root->GetComponent<T>();
        slot->SetTopUpOption(std::move(option));
        return slot;
    }
    // The ids of the slots under a group, in their order.
    static std::vector<std::string> In(const std::vector<std::shared_ptr<ShopSlotBase>>& slots,
                                       const std::shared_ptr<Platform::SceneObject>& group) {
        std::vector<std::string> ids;
        for (const auto& slot : slots) {
            if (slot && !slot->IsDestroyed() && slot->transform().parent() == &group->transform()) {
                ids.push_back(slot->TopUpOption()->Id);
            }
        }
        return ids;
    }

    std::shared_ptr<VIDazedize::Settings::PaymentsSettingsBase> settings;
    std::shared_ptr<VIDazedize::Managers::LocalSession::PersistentUserDataDTO> record;
    std::shared_ptr<std::vector<std::shared_ptr<TopUpOption>>> store =
        std::make_shared<std::vector<std::shared_ptr<TopUpOption>>>();
    std::set<std::string> available;
    std::vector<std::pair<std::string, Platform::ArgsPtr>> fired;
    std::vector<std::shared_ptr<Platform::SceneObject>> objects;
};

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
    EXPECT_EQ((std::vector<std::string>{"bundle-a", "coin-swap", "coins-single"}),
              In(popup->ShopItems(), popup->_groupOnlyConsumableGroup));
    EXPECT_EQ(3u, popup->ShopItems().size());
    EXPECT_TRUE(popup->_groupOnlyConsumableGroup->activeSelf());
    EXPECT_FALSE(popup->_singleConsumableGroup->activeSelf());
    EXPECT_FALSE(popup->_exchangeGroup->activeSelf());
}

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
            ASSERT_TRUE(std::dynamic_pointer_cast<ShopNonConsumableSlot>(slot));
            looks.push_back(slot->_title->text());
        }
    }
    EXPECT_EQ((std::vector<std::string>{"No ads bundle", "No ads"}), looks);
    EXPECT_EQ(1u, All(CoreEvents::Advertisements::Trigger_UnhideBannerCloseBtn).size());

    // Ads already blocked: no ad-removal slot, and that group goes.
    record->BNRAFU = true;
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
        Platform::UI::LayoutRebuilder::RebuildScene(Platform::Scene::Active());
        const float start = screen->_scrollRect->verticalNormalizedPosition();
        ASSERT_TRUE(RunUntil([&] { return !screen->FocusScrollRunning(); }, 60)) << c.name;
        const float end = screen->_scrollRect->verticalNormalizedPosition();
        if (c.moves) {
            EXPECT_LT(end, start - 0.01f) << c.name << ": the list scrolls down to it";
        } else {
            EXPECT_FLOAT_EQ(start, end) << c.name;
        }
        Platform::DestroyImmediate(screen->gameObjectPtr());
    }
}

TEST_F(ShopTest, ASinglePackShowsItsFirstBonusItsBadgeItsEffectsAndAnAvailableIcon) {
    struct Case {
        const char* name;
        Bonuses bonuses;
        TopUpLabel label;
        std::string icon;
        bool iconAvailable;
        std::string expectedText;
        std::string expectedIcon;
        bool best;
        bool popular;
    };
    const std::vector<Case> cases{
        {"silver, best value",
         {{5, Minor}},
         TopUpLabel::BestValue,
         "",
         false,
         "x5",
         "icon_ticket_minor_stack03",
         true,
         false},
        {"platinum, most popular",
         {{2, Major}},
         TopUpLabel::MostPopular,
         "",
         false,
         "x2",
         "icon_ticket_major_stack03",
         false,
         true},
        {"an unavailable icon keeps the default",
         {{2.5, Major}},
         TopUpLabel::None,
         "icon_pack",
         false,
         "x2.5",
         "icon_ticket_major_stack03",
         false,
         false},
        {"an available icon replaces it",
         {{1000, Coins}},
         TopUpLabel::LimitedTime,
         "icon_pack",
         true,
         "x1000",
         "icon_pack",
         false,
         false},
    };
    for (const auto& c : cases) {
        auto option = Offer("pack", TopUpType::Shop, IAPType::Consumable, 4.99, {});
        option->Bonuses->clear();
        for (const auto& [value, currency] : c.bonuses) {
            option->Bonuses->push_back({Platform::Decimal(value), currency});
        }
        option->TopUpLabel = c.label;
        VIDazedize::Payments::VisualLayout layout;
        layout.MainIconAssetName = c.icon;
        layout.DisplayTitle = "Big Pack";
        layout.BackgroundColor = "#FF0000";
        layout.ParticleName = "Glow";
        option->VisualLayout = layout;
        available.clear();
        if (c.iconAvailable) {
            available.insert(c.icon);
        }
        available.insert(c.expectedIcon);
        auto slot = Slot<ShopConsumableSlot>(ShopConsumableSlot::TemplateKey, option);
        EXPECT_EQ(c.expectedText, slot->_rewardAmount->text()) << c.name;
        EXPECT_EQ(c.expectedIcon, slot->_rewardImage->AssetLookupKey) << c.name;
        EXPECT_EQ(c.best, slot->_bestValueBadge->activeSelf()) << c.name;
        EXPECT_EQ(c.popular, slot->_mostPopularBadge->activeSelf()) << c.name;
        EXPECT_EQ("$4.99", slot->_priceText->text()) << c.name;
        EXPECT_EQ("Big Pack", slot->_title->text()) << c.name;
        EXPECT_EQ(Platform::Color(1.0f, 0.0f, 0.0f, 1.0f), slot->_backgroundImage->color()) << c.name;
        for (const auto& effect : slot->_effects) {
            EXPECT_EQ(effect->name() == "Glow", effect->activeSelf()) << c.name << " " << effect->name();
        }
    }

    // Without bonuses the reward part stays as the template has it; a bad colour keeps the template's.
    auto bare = Offer("bare", TopUpType::Shop, IAPType::Consumable, 1, {});
    VIDazedize::Payments::VisualLayout layout;
    layout.BackgroundColor = "not a colour";
    bare->VisualLayout = layout;
    auto slot = Slot<ShopConsumableSlot>(ShopConsumableSlot::TemplateKey, bare);
    EXPECT_EQ("x0", slot->_rewardAmount->text());
    EXPECT_NE(Platform::Color(1.0f, 0.0f, 0.0f, 1.0f), slot->_backgroundImage->color());
    EXPECT_EQ("", slot->_title->text()) << "an empty display title leaves the template's";
}

TEST_F(ShopTest, BundleSlotsJoinTheirPartsWithPlusSigns) {
    struct Case {
        const char* name;
        Bonuses bonuses;
        bool coins, minor, major, plus1, plus2;
    };
    const std::vector<Case> cases{
        {"coins and platinum", {{100, Coins}, {2, Major}}, true, false, true, true, false},
        {"both tickets, no coins", {{3, Minor}, {2, Major}}, false, true, true, false, true},
        {"all three", {{100, Coins}, {3, Minor}, {2, Major}}, true, true, true, true, true},
        {"coins alone", {{100, Coins}}, true, false, false, false, false},
        {"other currencies are not shown",
         {{5, CurrencyType::PachinkoBallsGold}, {3, Minor}},
         false,
         true,
         false,
         false,
         false},
    };
    for (const auto& c : cases) {
        auto slot = Slot<ShopGroupConsumableSlot>(
            ShopGroupConsumableSlot::TemplateKey,
            Offer("bundle", TopUpType::Shop, IAPType::Consumable, 9, c.bonuses));
        EXPECT_EQ(c.coins, slot->_coinsParent->activeSelf()) << c.name;
        EXPECT_EQ(c.minor, slot->_ticketMinorParent->activeSelf()) << c.name;
        EXPECT_EQ(c.major, slot->_ticketMajorParent->activeSelf()) << c.name;
        EXPECT_EQ(c.plus1, slot->_plus1->activeSelf()) << c.name;
        EXPECT_EQ(c.plus2, slot->_plus2->activeSelf()) << c.name;
    }
    auto slot = Slot<ShopGroupConsumableSlot>(
        ShopGroupConsumableSlot::TemplateKey,
        Offer("bundle", TopUpType::Shop, IAPType::Consumable, 9, {{2500, Coins}, {2.5, Minor}, {1, Major}}));
    EXPECT_EQ("x2500", slot->_coinsAmount->text());
    EXPECT_EQ("x2.5", slot->_ticketMinorAmount->text());
    EXPECT_EQ("x1", slot->_ticketMajorAmount->text());

    // Inside a hidden container the ad-removal slot counts its parts as hidden; the bundle slot does not.
    auto holder = Platform::SceneObject::Create("Hidden");
    objects.push_back(holder);
    holder->SetActive(false);
    const auto both = Offer("no-ads", TopUpType::Shop, IAPType::NonConsumable, 9, {{100, Coins}, {2, Major}});
    auto hiddenNoAd =
        Platform::Templates::Instantiate(ShopNonConsumableSlot::NoAdBundleTemplateKey, &holder->transform());
    auto noAd = hiddenNoAd->GetComponent<ShopNonConsumableSlot>();
    noAd->SetTopUpOption(both);
    EXPECT_TRUE(noAd->_coinsParent->activeSelf());
    EXPECT_FALSE(noAd->_plus1->activeSelf());
    auto hiddenGroup =
        Platform::Templates::Instantiate(ShopGroupConsumableSlot::TemplateKey, &holder->transform());
    auto group = hiddenGroup->GetComponent<ShopGroupConsumableSlot>();
    group->SetTopUpOption(both);
    EXPECT_TRUE(group->_plus1->activeSelf());
}

TEST_F(ShopTest, APackBuysThroughTheStoreAndASlotWithoutAnOfferSaysSo) {
    const auto option = Offer("coins", TopUpType::Shop, IAPType::Consumable, 4.99, {{1000, Coins}});
    auto slot = Slot<ShopConsumableSlot>(ShopConsumableSlot::TemplateKey, option);
    slot->_buyButton->Press();
    auto starts = All(CoreEvents::Payments::TopUp::Trigger_StartMakingTopUp);
    ASSERT_EQ(1u, starts.size());
    EXPECT_EQ(option, Extensions::GetNextArgAndDispose<std::shared_ptr<TopUpOption>>(starts[0]));

    auto empty = Platform::Templates::Instantiate(ShopGroupConsumableSlot::TemplateKey);
    objects.push_back(empty);
    auto none = empty->GetComponent<ShopGroupConsumableSlot>();
    none->SetTopUpOption(nullptr);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "topUpOption is null"));
    EXPECT_EQ(nullptr, none->TopUpBonuses());
    none->_buyButton->Press();
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "Cannot buy item, _topUpOption is null"));
    EXPECT_EQ(1u, All(CoreEvents::Payments::TopUp::Trigger_StartMakingTopUp).size());
}

TEST_F(ShopTest, AnExchangePaysFliesItsBonusesAndFreesItsButtonWhenTheyLand) {
    bool exchangeAccepted = false;
    bool flyUpAccepted = true;
    std::vector<std::shared_ptr<VIDazedize::UI::Utils::CurrencyParticlesDTO>> flyUps;
    Answer(CoreEvents::Payments::Exchange::Request_ProcessStoreExchange,
           [&](const Platform::ArgsPtr&) { return Platform::Value(exchangeAccepted); });
    Answer(
        ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup, [&](const Platform::ArgsPtr& args) {
            flyUps.push_back(
                Extensions::GetNextArg<std::shared_ptr<VIDazedize::UI::Utils::CurrencyParticlesDTO>>(args));
            return Platform::Value(flyUpAccepted);
        });
    const auto option = Offer("swap", TopUpType::Shop, IAPType::Exchange, 300, {{3, Minor}});
    auto slot = Slot<ShopExchangeItem>(ShopExchangeItem::TemplateKey, option);
    EXPECT_EQ("300 x<sprite=0>", slot->_priceText->text());
    EXPECT_EQ("x3", slot->_rewardAmount->text());
    EXPECT_EQ("icon_ticket_minor_stack01", slot->_rewardImage->AssetLookupKey);

    // Refused (too few coins): the displays were held, nothing flies, the button stays usable.
    slot->_buyButton->Press();
    auto holds = All(CoreEvents::Currencies::Trigger_DisableAutoBalanceUpdate);
    ASSERT_EQ(1u, holds.size());
    EXPECT_EQ(Minor, Extensions::GetNextArgAndDispose<CurrencyType>(holds[0]));
    EXPECT_TRUE(flyUps.empty());
    EXPECT_TRUE(slot->_buyButton->interactable());

    // Paid: the button waits for the fly-up from the credited balance, and its landing frees it.
    exchangeAccepted = true;
    slot->_buyButton->Press();
    ASSERT_EQ(1u, flyUps.size());
    EXPECT_EQ(Platform::Decimal(47), flyUps[0]->StartingCurrency) << "the balance before the credit";
    EXPECT_EQ(Platform::Decimal(3), flyUps[0]->CurrencyAmount);
    EXPECT_EQ(Minor, flyUps[0]->CurrencyType);
    EXPECT_EQ("PlatformEvents.Game.Trigger_ShopExchangeParticlesFinished", flyUps[0]->OnCompleteEvent);
    const auto at = slot->_buyButton->transform().position();
    EXPECT_EQ(Platform::Vector2(at.x, at.y), flyUps[0]->SpawnPosition);
    EXPECT_FALSE(slot->_buyButton->interactable());
    Bus().Trigger(ZiBPlatformEvents::Shop::Trigger_ShopExchangeParticlesFinished);
    EXPECT_TRUE(slot->_buyButton->interactable());

    // A fly-up that does not start frees the button at once.
    flyUpAccepted = false;
    slot->_buyButton->Press();
    EXPECT_EQ(2u, flyUps.size());
    EXPECT_TRUE(slot->_buyButton->interactable());

    // Disabled, the slot no longer hears the landing.
    flyUpAccepted = true;
    slot->_buyButton->Press();
    EXPECT_FALSE(slot->_buyButton->interactable());
    slot->gameObject().SetActive(false);
    Bus().Trigger(ZiBPlatformEvents::Shop::Trigger_ShopExchangeParticlesFinished);
    EXPECT_FALSE(slot->_buyButton->interactable());
}

TEST_F(ShopTest, TheNavigationButtonCrossFadesItsLooksAndTimesItsOutAnimations) {
    auto button = Platform::SceneObject::Create("Button");
    objects.push_back(button);
    auto animations = button->AddComponent<ZiBPlatform::UI::Utils::NavigationButtonAnimations>();
    auto look = [&button](const char* name) {
        auto image =
            Platform::SceneObject::Create(name, &button->transform())->AddComponent<Platform::UI::Image>();
        image->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
        return image;
    };
    animations->_activeImage = look("Active");
    animations->_inactiveImage = look("Inactive");
    animations->_inAnimationObj = Platform::SceneObject::Create("In", &button->transform());
    auto punch = animations->_inAnimationObj->AddComponent<Platform::TweenAnimation>();
    punch->animationType = Platform::TweenAnimationType::LocalScale;
    punch->endValueV3 = {2.0f, 2.0f, 1.0f};
    punch->duration = 0.3f;
    punch->autoPlay = false;
    animations->_outAnimationObj = Platform::SceneObject::Create("Out", &button->transform());
    for (float delay : {0.1f, 0.4f}) {
        auto out = animations->_outAnimationObj->AddComponent<Platform::TweenAnimation>();
        out->duration = 0.5f;
        out->delay = delay;
        out->autoPlay = false;
    }
    RunFrames(1);

    animations->PlayInAnimations();
    AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(1.0f, animations->_activeImage->color().a);
    EXPECT_FLOAT_EQ(0.0f, animations->_inactiveImage->color().a);
    EXPECT_NEAR(2.0f, animations->_inAnimationObj->transform().localScale().x, 1e-3f)
        << "the in animation played";

    EXPECT_FLOAT_EQ(0.9f, animations->PlayOutAnimations()) << "the longest with its delay";
    AdvanceSeconds(0.3);
    EXPECT_FLOAT_EQ(0.0f, animations->_activeImage->color().a);
    EXPECT_FLOAT_EQ(1.0f, animations->_inactiveImage->color().a);

    animations->SetButtonEnabled();
    EXPECT_FLOAT_EQ(1.0f, animations->_activeImage->color().a);
    EXPECT_FLOAT_EQ(0.0f, animations->_inactiveImage->color().a);
}

} // namespace ShopTests
