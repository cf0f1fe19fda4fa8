/*
 * Drives the booster, unlock-hole, time-over and difficulty popups from their templates, with the
 * fixture answering on the shared event bus for the managers behind them. The answers read fixture
 * fields at the time of each request, so a test can change prices, coins or ad state between two
 * taps. Buttons are mostly pressed through a hit test at their centre, which also proves that they
 * can be reached. Events sent by the popups are recorded with their arguments and read back
 * afterwards. The bus and the templates outlive a single test, so set-up and tear-down both have
 * to clean up.
 */
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Advertisements/AdUnitDTO.h"
#include "Core/Managers/Advertisements/ShowRewardedAdDTO.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Currency/CurrencyBase.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIInput.h"
#include "Scripts/Gameplay/GameboardHole.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupConfigDTO.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupMapping.h"
#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"
#include "Scripts/UIScripts/Popups/BoosterPurchasePopup.h"
#include "Scripts/UIScripts/Popups/BoosterPurchasePopupDTO.h"
#include "Scripts/UIScripts/Popups/DifficultyIncrease/DifficultyBanner.h"
#include "Scripts/UIScripts/Popups/DifficultyIncrease/DifficultyIncreasedPopup.h"
#include "Scripts/UIScripts/Popups/DifficultyIncreasedPopupDTO.h"
#include "Scripts/UIScripts/Popups/PowerupPopupSalesOffer.h"
#include "Scripts/UIScripts/Popups/PowerupPopupSalesOfferDTO.h"
#include "Scripts/UIScripts/Popups/ShopPopupDto.h"
#include "Scripts/UIScripts/Popups/TimeOverPopup.h"
#include "Scripts/UIScripts/Popups/TimeOverPopupDTO.h"
#include "Scripts/UIScripts/Popups/UnlockGameboardHolePopup.h"
#include "Scripts/UIScripts/Popups/UnlockGameboardHolePopupDTO.h"
#include "Scripts/UIScripts/UiUtils/Currency/CurrencyTemplate.h"
#include "Support/LoopFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace GameplayPopupsTests {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventKey;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Advertisements::AdUnitDTO;
using VIDazedize::Managers::Advertisements::ShowRewardedAdDTO;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Managers::Currencies::CurrencyBase;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZibGameplayEvents;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::Managers::PowerupConfigDTO;
using ZiBPlatform::Managers::PowerupMapping;
using ZiBPlatform::Managers::PowerupMappingList;
using ZiBPlatform::Managers::PowerupType;
using ZiBPlatform::UI::Popups::BoosterPurchasePopup;
using ZiBPlatform::UI::Popups::BoosterPurchasePopupDTO;
using ZiBPlatform::UI::Popups::DifficultyIncreasedPopup;
using ZiBPlatform::UI::Popups::DifficultyIncreasedPopupDTO;
using ZiBPlatform::UI::Popups::PowerupPopupSalesOfferDTO;
using ZiBPlatform::UI::Popups::ShopPopupDto;
using ZiBPlatform::UI::Popups::TimeOverPopup;
using ZiBPlatform::UI::Popups::TimeOverPopupDTO;
using ZiBPlatform::UI::Popups::UnlockGameboardHolePopup;
using ZiBPlatform::UI::Popups::UnlockGameboardHolePopupDTO;
using Tutorials = BoosterPurchasePopup::GameplayTutorials;
using Descriptor = TGDataAccess::Models::LevelTypeDescriptor;
using PopupDTO = VIDazedize::UI::Managers::Popups::PopupBaseDTO;

std::vector<Platform::Decimal> Costs(std::initializer_list<int> values) {
    std::vector<Platform::Decimal> costs;
    for (int v : values) {
        costs.emplace_back(v);
    }
    return costs;
}

// Builds a power-up config paid in coins or by ad. `value` is the power-up's amount, which the
// clock power-ups show as seconds. The configs share one ad unit id, so a test can tell it from
// the tutorial's unit.
std::shared_ptr<PowerupConfigDTO> Config(PowerupType type, int cost,
                                         std::vector<Platform::Decimal> incremental, int value = 1) {
    auto config = std::make_shared<PowerupConfigDTO>();
    config->PowerupType = type;
    config->CurrencyType = CurrencyType::PlayMoneyCoins;
    config->Cost = Platform::Decimal(cost);
    config->PowerupValue = value;
    config->IsPayableWithAd = true;
    config->AdUnitId = "unit-powerup";
    config->UITitle = "Title";
    // An empty list leaves IncrementalCosts unset instead of storing an empty one; the popup then
    // charges the flat Cost.
    if (!incremental.empty()) {
        config->IncrementalCosts = std::move(incremental);
    }
    return config;
}

// The popups from their templates over a bus that answers what the managers would: power-up configs, coin
// balances that SetBalance changes (with the change announcement), ads and the level streak.
class GameplayPopupsTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        // The event manager is a single shared instance, so listeners left by an earlier test are
        // dropped before new ones go in.
        EventManager::Instance().ResetForTests();
        BoosterPurchasePopup::RegisterTemplate();
        UnlockGameboardHolePopup::RegisterTemplate();
        TimeOverPopup::RegisterTemplate();
        DifficultyIncreasedPopup::RegisterTemplate();
        // The price lists are indexed by the number of earlier uses, and the last entry holds from
        // there on. The tests below compute their balances from these numbers and from the 100
        // coins.
        configs[PowerupType::Hammer] = Config(PowerupType::Hammer, 10, Costs({10, 20, 40}));
        configs[PowerupType::UnlockableHole] = Config(PowerupType::UnlockableHole, 15, Costs({15, 30}));
        configs[PowerupType::ClockPowerup] = Config(PowerupType::ClockPowerup, 50, Costs({50, 100, 200}), 30);
        configs[PowerupType::LightningZap] = Config(PowerupType::LightningZap, 60, {});
        configs[PowerupType::ClockPowerupPre] = Config(PowerupType::ClockPowerupPre, 40, {}, 20);
        balances[CurrencyType::PlayMoneyCoins] = Platform::Decimal(100);
        // A type without a config is answered with an empty value, which a test brings about by
        // erasing its entry.
        Answer(ZiBPlatformEvents::Powerups::Request_PowerupData, [this](const Platform::ArgsPtr& args) {
            auto it = configs.find(Extensions::GetNextArgAndDispose<PowerupType>(args));
            return it == configs.end() ? Platform::Value() : Platform::Value(it->second);
        });
        Answer(CoreEvents::Currencies::Request_CurrencyBalance, [this](const Platform::ArgsPtr& args) {
            return Platform::Value(balances[Extensions::GetNextArgAndDispose<CurrencyType>(args)]);
        });
        // Plays the currency manager: it stores the new balance and then announces it, which is
        // how an open popup's coin display follows a purchase. The currency type has to be read
        // before the amount, since each read moves on to the next argument.
        Bus().AddEventListener(CoreEvents::Currencies::Trigger_SetBalance,
                               EventListener([this](const Platform::ArgsPtr& args) {
                                   const auto type = Extensions::GetNextArg<CurrencyType>(args);
                                   balances[type] = Extensions::GetNextArgAndDispose<Platform::Decimal>(args);
                                   auto copy = std::make_shared<CurrencyBase>();
                                   copy->CurrencyType = type;
                                   copy->SetBalance(balances[type]);
                                   Bus().Trigger(CoreEvents::Currencies::Trigger_BalanceHasChanged, copy);
                               }));
        Answer(CoreEvents::Gameplay::Request_IsLevelEditorMode,
               [this](const Platform::ArgsPtr&) { return Platform::Value(levelEditor); });
        Answer(ZibGameplayEvents::Tutorials::Request_AdTutorialForLevel,
               [this](const Platform::ArgsPtr&) { return Platform::Value(tutorial); });
        Answer(CoreEvents::Advertisements::Request_IsAdEnabledForID,
               [this](const Platform::ArgsPtr&) { return Platform::Value(adEnabled); });
        Answer(CoreEvents::Advertisements::Request_IsRewardedAdLoaded,
               [this](const Platform::ArgsPtr&) { return Platform::Value(adLoaded); });
        // The tutorial's unit differs from the "unit-powerup" of the configs, so a test can see
        // which of the two the popup picked.
        Answer(CoreEvents::Advertisements::Request_AdInternalIdFromPlacement,
               [](const Platform::ArgsPtr&) { return Platform::Value(std::string("unit-tutorial")); });
        Answer(ZiBPlatformEvents::LevelRewards::LevelStreakPowerups::Request_PotentialPowerups,
               [this](const Platform::ArgsPtr&) { return Platform::Value(potentials); });
        Answer(ZiBPlatformEvents::LevelRewards::LevelStreakPowerups::Request_LevelStreak,
               [this](const Platform::ArgsPtr&) { return Platform::Value(streak); });
        // The streak earns the first power-ups of `potentials`, at most as many as there are.
        // Streak 1 gives ClockPowerupPre as "EarntStreak_1"; streak 5 still gives two. The names
        // count from 1 and the list from 0.
        Answer(ZiBPlatformEvents::LevelRewards::AccumulatedPowerup::Request_AccumulatedPowerups,
               [this](const Platform::ArgsPtr&) {
                   PowerupMappingList earned;
                   for (int n = 1; n <= std::min<int>(streak, static_cast<int>(potentials.size())); ++n) {
                       earned.push_back(
                           {potentials[static_cast<size_t>(n - 1)], "EarntStreak_" + std::to_string(n)});
                   }
                   return Platform::Value(earned);
               });
        // A name without an entry in `abValues` is answered with an empty string, not with an
        // empty value.
        Answer(CoreEvents::ABTest::Request_FindABValue, [this](const Platform::ArgsPtr& args) {
            auto it = abValues.find(Extensions::GetNextArgAndDispose<std::string>(args));
            return Platform::Value(it == abValues.end() ? std::string() : it->second);
        });
        // Events are recorded for these keys alone. Count returns 0 for any other key even if it
        // was fired, so a test that looks for a new event has to add its key here.
        for (auto key :
             {CoreEvents::UI::Trigger_PushPopup, CoreEvents::Analytics::Trigger_AnalyticEvent,
              ZibGameplayEvents::Boosters::Trigger_HammerStart,
              ZibGameplayEvents::Boosters::Trigger_UnlockHole, ZibGameplayEvents::Trigger_ResumeGame,
              CoreEvents::Advertisements::Trigger_ShowRewardedAd,
              CoreEvents::Advertisements::Trigger_LoadRewardedAd,
              ZibGameplayEvents::Tutorials::Trigger_AdTutorialCompleted,
              ZiBPlatformEvents::Game::Trigger_AdditionalTimeBought, CoreEvents::Gameplay::Trigger_RetryGame,
              CoreEvents::Gameplay::Trigger_GameQuit,
              ZiBPlatformEvents::Game::Trigger_DifficultyIncreasePopupShown,
              CoreEvents::Payments::TopUp::Trigger_StartMakingTopUp}) {
            Record(key);
        }
    }
    void TearDown() override {
        // Running tweens end before their objects go, so that none of them works on a destroyed
        // object.
        Platform::Tweens::KillAll();
        for (auto& object : objects) {
            // Open destroys the previous popup but leaves it in this list, so objects that are
            // already gone are skipped.
            if (object && !object->IsDestroyed()) {
                Platform::DestroyImmediate(object);
            }
        }
        objects.clear();
        // The same four templates that set-up registers; a popup added there needs its key here
        // too.
        for (const char* key : {BoosterPurchasePopup::TemplateKey, UnlockGameboardHolePopup::TemplateKey,
                                TimeOverPopup::TemplateKey, DifficultyIncreasedPopup::TemplateKey}) {
            Platform::Templates::Unregister(key);
        }
        Platform::UI::LayoutRebuilder::Reset();
        // The listeners hold a pointer to this fixture, so they must be off the shared bus before
        // it is destroyed.
        EventManager::Instance().ResetForTests();
        LoopFixture::TearDown();
    }

    static EventManager& Bus() { return EventManager::Instance(); }
    // Registers an answer and releases the arguments' read cursor once it has run, so an answer
    // that ignores its arguments needs no care of its own.
    void Answer(EventKey key, std::function<Platform::Value(const Platform::ArgsPtr&)> answer) {
        Bus().SetRequestListener(key, RequestHandler([answer](const Platform::ArgsPtr& args) {
                                     auto value = answer(args);
                                     if (args) {
                                         args->ReleaseCursor();
                                     }
                                     return value;
                                 }));
    }
    // One recorded event. The arguments are held by shared pointer and stay unread until a test
    // reads them.
    struct Fired {
        std::string key;
        Platform::ArgsPtr args;
    };
    // Stores the event's name and arguments without reading them, which leaves the cursor at the
    // first argument for the test.
    void Record(EventKey key) {
        const std::string name(key.Text());
        Bus().AddEventListener(key, EventListener([this, name](const Platform::ArgsPtr& args) {
                                   fired.push_back({name, args});
                               }));
    }
    // Returns the recorded events of one key in the order they were fired. The pointers lead into
    // `fired`, so they are good until the next event is recorded; take a new list after another
    // tap.
    std::vector<const Fired*> All(EventKey key) const {
        std::vector<const Fired*> found;
        for (const auto& f : fired) {
            if (f.key == key.Text()) {
                found.push_back(&f);
            }
        }
        return found;
    }
    int Count(EventKey key) const { return static_cast<int>(All(key).size()); }
    // The analytics events of that name, their property lists.
    std::vector<PropertyLogList> Analytics(const std::string& name) const {
        std::vector<PropertyLogList> found;
        for (const auto* f : All(CoreEvents::Analytics::Trigger_AnalyticEvent)) {
            // Peek looks at an argument without moving the cursor, so the same event can be
            // examined again by a later call.
            const auto& items = *f->args;
            if (items.Length() >= 1 && items[0].Peek<std::string>() &&
                *items[0].Peek<std::string>() == name) {
                // An event without a property list still counts and gives an empty one, so the
                // size of the result is the number of events with that name.
                const auto* list = items.Length() >= 2 ? items[1].Peek<PropertyLogList>() : nullptr;
                found.push_back(list ? *list : PropertyLogList{});
            }
        }
        return found;
    }
    template <class P>
    std::shared_ptr<P> Open(const char* key, std::shared_ptr<PopupDTO> dto) {
        // One popup at a time, as the hit test sees them.
        if (current && !current->IsDestroyed()) {
            Platform::DestroyImmediate(current);
        }
        auto root = Platform::Templates::Instantiate(key);
        current = root;
        // No object means that no template is registered under the key. The result is null then,
        // which callers assert on.
        if (!root) {
            return nullptr;
        }
        // Listed before Initialize runs, so tear-down destroys the popup even when the test stops
        // early.
        objects.push_back(root);
        root->SetActive(true);
        auto popup = root->GetComponent<P>();
        popup->Initialize(Platform::Args::Of(dto));
        return popup;
    }
    // A hammer purchase on level 8. `used` picks the price from the config's list. PurchaseEvent
    // carries the text of the event that the popup fires after payment, which is why the tests
    // count Trigger_HammerStart.
    std::shared_ptr<BoosterPurchasePopupDTO> BoosterDto(int used = 0) {
        auto dto = std::make_shared<BoosterPurchasePopupDTO>();
        dto->PowerupType = PowerupType::Hammer;
        dto->PurchaseEvent = std::string(ZibGameplayEvents::Boosters::Trigger_HammerStart.Text());
        dto->LevelID = 8;
        dto->PuzzleIndex = 1;
        dto->AmountUsedThisPuzzle = used;
        dto->CorrelationID = "c0ffee00-0000-4000-8000-000000000001";
        return dto;
    }
    // Taps the screen at the button's centre and returns whether the button itself was hit. If
    // something else lies on top, that object gets the tap and the result is false, so tests
    // assert on the result before they check any effect.
    bool Tap(const std::shared_ptr<Platform::UI::Button>& button) {
        // The layout is brought up to date first; otherwise the corners could still be those from
        // before the popup was filled.
        Platform::UI::Canvas::ForceUpdateCanvases();
        auto corners = Platform::UI::RectTransform::Of(button->gameObject())->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite each other, so their average is the centre.
        const Platform::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        auto hit = Platform::UI::UIInput::Tap(centre);
        return hit && hit.get() == &button->gameObject();
    }
    // Returns the request of the latest ad, or null if none was asked for. Its callbacks let a
    // test play the ad's outcome. Reading it disposes the event's arguments, so keep the result
    // when several callbacks are needed.
    std::shared_ptr<ShowRewardedAdDTO> LastAd() const {
        auto ads = All(CoreEvents::Advertisements::Trigger_ShowRewardedAd);
        return ads.empty()
                   ? nullptr
                   : Extensions::GetNextArgAndDispose<std::shared_ptr<ShowRewardedAdDTO>>(ads.back()->args);
    }

    std::map<PowerupType, std::shared_ptr<PowerupConfigDTO>> configs;
    std::map<CurrencyType, Platform::Decimal> balances;
    std::map<std::string, std::string> abValues;
    // The power-ups that a level streak can earn, in the order in which it earns them.
    std::vector<PowerupType> potentials{PowerupType::ClockPowerupPre, PowerupType::LightningZap};
    int streak = 0;
    bool levelEditor = false;
    bool adEnabled = true;
    bool adLoaded = true;
    Tutorials tutorial = Tutorials::None;
    // Grows through the whole test and is not cleared when a second popup opens, so later counts
    // include the earlier events.
    std::vector<Fired> fired;
    std::vector<std::shared_ptr<Platform::SceneObject>> objects;
    // The popup opened last, which the next Open destroys.
    std::shared_ptr<Platform::SceneObject> current;
};

// ---- booster purchase

TEST_F(GameplayPopupsTest, TheBoosterPriceRisesWithTheUsesOfThePuzzle) {
    struct Case {
        std::vector<Platform::Decimal> incremental;
        int used;
        int price;
    };
    // The uses index the price list: 1 use of {10, 20, 40} costs 20. Past the end the last price
    // holds, so 5 uses cost 40 and 3 uses of {10} cost 10. Without a list the config's flat cost
    // of 10 applies.
    const Case cases[] = {{Costs({10, 20, 40}), 0, 10}, {Costs({10, 20, 40}), 1, 20},
                          {Costs({10, 20, 40}), 2, 40}, {Costs({10, 20, 40}), 5, 40},
                          {Costs({10}), 3, 10},         {{}, 2, 10}};
    for (const auto& c : cases) {
        configs[PowerupType::Hammer] = Config(PowerupType::Hammer, 10, c.incremental);
        auto popup = Open<BoosterPurchasePopup>(BoosterPurchasePopup::TemplateKey, BoosterDto(c.used));
        ASSERT_TRUE(popup);
        EXPECT_EQ(Platform::Decimal(c.price), popup->GetCost()) << c.used;
        EXPECT_EQ(std::to_string(c.price) + "x<sprite=\"currencySprites\" index=0>",
                  popup->PurchaseCost()->text());
    }
}

TEST_F(GameplayPopupsTest, BuyingWithEnoughCoinsPaysClosesReportsAndStartsTheBoosterWithItsCorrelationId) {
    // One earlier use makes the price 20, which is exactly the balance. This is the edge at which
    // a purchase still goes through.
    balances[CurrencyType::PlayMoneyCoins] = Platform::Decimal(20);
    auto popup = Open<BoosterPurchasePopup>(BoosterPurchasePopup::TemplateKey, BoosterDto(1));
    ASSERT_TRUE(popup);
    EXPECT_EQ("20", popup->Currency()->_currencyText->text());
    ASSERT_TRUE(Tap(popup->BuyButton()));
    EXPECT_EQ(Platform::Decimal(0), balances[CurrencyType::PlayMoneyCoins])
        << "a balance equal to the price buys";
    // The display follows the balance announcement that the fixture sends from its SetBalance
    // listener.
    EXPECT_EQ("0", popup->Currency()->_currencyText->text());
    ASSERT_EQ(1, Count(ZibGameplayEvents::Boosters::Trigger_HammerStart));
    EXPECT_EQ("c0ffee00-0000-4000-8000-000000000001",
              Extensions::GetNextArgAndDispose<std::string>(
                  All(ZibGameplayEvents::Boosters::Trigger_HammerStart)[0]->args));
    EXPECT_EQ(1, Count(ZibGameplayEvents::Trigger_ResumeGame));
    EXPECT_FALSE(popup->IsInitialised()) << "closed";
    auto bought = Analytics("AnalyticsEvent.GamePlay.PowerupBought");
    ASSERT_EQ(1u, bought.size());
    std::vector<std::string> names;
    for (const auto& p : bought[0]) {
        names.push_back(p.PropertyName);
    }
    // The order of the properties is part of the check, and other tests read them by position: 5
    // is paidWithAd, 6 is freeUse, 8 is costAmount and 10 is powerup. Inserting a property shifts
    // those reads.
    EXPECT_EQ((std::vector<std::string>{"level", "isReplayMode", "replayModeRank", "puzzleIndex",
                                        "amountUsed", "paidWithAd", "freeUse", "costCurrencyType",
                                        "costAmount", "correlationID", "powerup"}),
              names);
    EXPECT_EQ("Hammer", *bought[0][10].PropertyValue.Peek<std::string>());
    // This popup reports freeUse as text, while the difficulty popup reports it as a bool. Peek
    // has to name the stored type, so the two cannot share one check.
    EXPECT_EQ("false", *bought[0][6].PropertyValue.Peek<std::string>());
    EXPECT_EQ(Platform::Decimal(20), *bought[0][8].PropertyValue.Peek<Platform::Decimal>());
}

TEST_F(GameplayPopupsTest, TooFewCoinsOpensTheShopFilteredToCoinsOverThePopupWhichStays) {
    balances[CurrencyType::PlayMoneyCoins] = Platform::Decimal(5);
    auto popup = Open<BoosterPurchasePopup>(BoosterPurchasePopup::TemplateKey, BoosterDto());
    ASSERT_TRUE(popup);
    ASSERT_TRUE(Tap(popup->BuyButton()));
    EXPECT_EQ(Platform::Decimal(5), balances[CurrencyType::PlayMoneyCoins]);
    EXPECT_EQ(0, Count(ZibGameplayEvents::Boosters::Trigger_HammerStart));
    auto pushes = All(CoreEvents::UI::Trigger_PushPopup);
    ASSERT_EQ(1u, pushes.size());
    // The popup's name comes first and its DTO second; each read moves the cursor, so the order
    // must stay.
    EXPECT_EQ("ShopPopup", Extensions::GetNextArg<std::string>(pushes[0]->args));
    auto shop = std::dynamic_pointer_cast<ShopPopupDto>(
        Extensions::GetNextArgAndDispose<std::shared_ptr<PopupDTO>>(pushes[0]->args));
    ASSERT_TRUE(shop);
    EXPECT_EQ(CurrencyType::PlayMoneyCoins, shop->FilterType);
    EXPECT_TRUE(shop->PushThisOverCurrentElement);
    EXPECT_EQ(1, shop->Priority);
    EXPECT_TRUE(popup->IsInitialised()) << "the popup stays open under the shop";
    // Topped up, the player buys from the same popup.
    balances[CurrencyType::PlayMoneyCoins] = Platform::Decimal(50);
    ASSERT_TRUE(Tap(popup->BuyButton()));
    EXPECT_EQ(Platform::Decimal(40), balances[CurrencyType::PlayMoneyCoins]);
    EXPECT_EQ(1, Count(ZibGameplayEvents::Boosters::Trigger_HammerStart));
}

TEST_F(GameplayPopupsTest, TheAdPaysTheBoosterAndAFailedAdOutsideATutorialChangesNothing) {
    auto popup = Open<BoosterPurchasePopup>(BoosterPurchasePopup::TemplateKey, BoosterDto());
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->WatchAdButton()->gameObject().activeSelf());
    EXPECT_TRUE(popup->CloseBtn()->gameObject().activeSelf());
    ASSERT_TRUE(Tap(popup->WatchAdButton()));
    auto ad = LastAd();
    ASSERT_TRUE(ad);
    EXPECT_EQ("unit-powerup", ad->AdUnitLocalId);
    EXPECT_TRUE(ad->ForceCheck);
    // Neither a failed display nor a dismissed ad pays, and the popup stays open. The reward
    // callback alone starts the hammer, and the coins stay at 100.
    ad->OnRewardedAdDisplayFailed(std::make_shared<AdUnitDTO>());
    ad->OnRewardedAdDismissed(std::make_shared<AdUnitDTO>());
    EXPECT_EQ(0, Count(ZibGameplayEvents::Boosters::Trigger_HammerStart));
    EXPECT_TRUE(popup->IsInitialised());
    ad->OnRewardedAdReceivedReward(std::make_shared<AdUnitDTO>());
    EXPECT_EQ(1, Count(ZibGameplayEvents::Boosters::Trigger_HammerStart));
    EXPECT_EQ(Platform::Decimal(100), balances[CurrencyType::PlayMoneyCoins]);
    auto bought = Analytics("AnalyticsEvent.GamePlay.PowerupBought");
    ASSERT_EQ(1u, bought.size());
    EXPECT_TRUE(*bought[0][5].PropertyValue.Peek<bool>()) << "paid with the ad";
}

TEST_F(GameplayPopupsTest, ATutorialPuzzleHidesTheCloseButtonAndTheSalesOfferUntilItsAdIsWatched) {
    // The fixture's field decides which tutorial the popup is told about, so it is set before
    // Open.
    tutorial = Tutorials::UseScrewPowerup;
    auto option = std::make_shared<VIDazedize::Payments::TopUpOption>();
    auto offer = std::make_shared<PowerupPopupSalesOfferDTO>();
    offer->TopUpOption = option;
    // There has to be an offer to hide; without one the check on SalesOffer below would not show
    // that the tutorial hides it.
    Answer(ZiBPlatformEvents::Powerups::Request_CurrentPowerupSalesOffer,
           [offer](const Platform::ArgsPtr&) { return Platform::Value(offer); });
    auto popup = Open<BoosterPurchasePopup>(BoosterPurchasePopup::TemplateKey, BoosterDto());
    ASSERT_TRUE(popup);
    EXPECT_EQ(Tutorials::UseScrewPowerup, popup->CurrentTutorial());
    // The id comes from the placement request and not from the hammer's config.
    EXPECT_EQ("unit-tutorial", popup->AdUnitID());
    EXPECT_TRUE(popup->TutorialTooltip()->activeSelf());
    EXPECT_FALSE(popup->CloseBtn()->gameObject().activeSelf());
    EXPECT_FALSE(popup->SalesOffer()->gameObject().activeSelf());
    EXPECT_EQ(1u, Analytics("Tutorials.FTUE.BoosterTutorialShown").size());

    ASSERT_TRUE(Tap(popup->WatchAdButtonTutorial()));
    // The tutorial counts as completed with the tap, before the ad has had any outcome.
    EXPECT_EQ(1, Count(ZibGameplayEvents::Tutorials::Trigger_AdTutorialCompleted));
    EXPECT_EQ(1u, Analytics("Tutorials.FTUE.BoosterTutorialComplete").size());
    // An ad that cannot show still grants the tutorial's booster, without a purchase report.
    LastAd()->OnRewardedAdDisplayFailed(std::make_shared<AdUnitDTO>());
    EXPECT_EQ(1, Count(ZibGameplayEvents::Boosters::Trigger_HammerStart));
    EXPECT_EQ(1, Count(ZibGameplayEvents::Trigger_ResumeGame));
    EXPECT_TRUE(Analytics("AnalyticsEvent.GamePlay.PowerupBought").empty());
}

TEST_F(GameplayPopupsTest, WithoutAnEnabledAdUnitNoTutorialAppliesAndTheSalesOfferShows) {
    tutorial = Tutorials::UseScrewPowerup;
    // The tutorial is still answered as UseScrewPowerup, but its ad unit is not enabled. The popup
    // then has to behave as if there were none and keep its close button, so the player is not
    // stuck.
    adEnabled = false;
    auto option = std::make_shared<VIDazedize::Payments::TopUpOption>();
    option->Id = "bundle-1";
    // Coins and major tickets without minor ones: two reward groups show, so the offer needs one
    // plus sign between them.
    option->Bonuses =
        std::vector<VIDazedize::Payments::TopUpBonus>{{Platform::Decimal(500), CurrencyType::PlayMoneyCoins},
                                                      {Platform::Decimal(2), CurrencyType::TicketsMajor}};
    auto offer = std::make_shared<PowerupPopupSalesOfferDTO>();
    offer->TopUpOption = option;
    Answer(ZiBPlatformEvents::Powerups::Request_CurrentPowerupSalesOffer,
           [offer](const Platform::ArgsPtr&) { return Platform::Value(offer); });
    auto popup = Open<BoosterPurchasePopup>(BoosterPurchasePopup::TemplateKey, BoosterDto());
    ASSERT_TRUE(popup);
    EXPECT_EQ(Tutorials::None, popup->CurrentTutorial());
    EXPECT_FALSE(popup->TutorialTooltip()->activeSelf());
    EXPECT_TRUE(popup->CloseBtn()->gameObject().activeSelf());
    EXPECT_FALSE(popup->WatchAdButton()->interactable()) << "not loaded";
    auto sales = popup->SalesOffer();
    ASSERT_TRUE(sales->gameObject().activeSelf());
    EXPECT_TRUE(sales->_coinsParent->activeSelf());
    EXPECT_EQ("x500", sales->_coinsAmount->text());
    EXPECT_TRUE(sales->_ticketMajorParent->activeSelf());
    EXPECT_FALSE(sales->_ticketMinorParent->activeSelf());
    // One plus for two rewards: _plus1 is on and the other two stay off.
    EXPECT_FALSE(sales->_plus0->activeSelf());
    EXPECT_TRUE(sales->_plus1->activeSelf());
    EXPECT_FALSE(sales->_plus2->activeSelf());
    ASSERT_TRUE(Tap(sales->_buyButton));
    EXPECT_EQ(1, Count(CoreEvents::Payments::TopUp::Trigger_StartMakingTopUp));
    EXPECT_EQ(1u, Analytics("AnalyticsEvent.Powerups.StartBuySalesOffer").size());
}

TEST_F(GameplayPopupsTest, TheCloseButtonResumesAndAMissingConfigLeavesThePopupAsAuthored) {
    auto popup = Open<BoosterPurchasePopup>(BoosterPurchasePopup::TemplateKey, BoosterDto());
    ASSERT_TRUE(popup);
    // Closing without a purchase still has to resume the game, which would otherwise stay paused
    // behind the popup.
    ASSERT_TRUE(Tap(popup->CloseBtn()));
    EXPECT_EQ(1, Count(ZibGameplayEvents::Trigger_ResumeGame));
    EXPECT_EQ(0, Count(ZibGameplayEvents::Boosters::Trigger_HammerStart));

    // With the entry erased, the config request is answered with an empty value. The popup opens
    // all the same, logs the type it has no config for, and its buy button has no effect.
    configs.erase(PowerupType::Hammer);
    auto bare = Open<BoosterPurchasePopup>(BoosterPurchasePopup::TemplateKey, BoosterDto());
    ASSERT_TRUE(bare);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "_powerupConfigDTO is null for Hammer"));
    ASSERT_TRUE(Tap(bare->BuyButton()));
    EXPECT_EQ(0, Count(ZibGameplayEvents::Boosters::Trigger_HammerStart)) << "no price, no purchase";
}

TEST_F(GameplayPopupsTest, InTheLevelEditorTheBoosterIsFreeAndTheAdIsHidden) {
    levelEditor = true;
    // With no coins at all, a booster that starts proves the price really was 0 and not merely
    // affordable.
    balances[CurrencyType::PlayMoneyCoins] = Platform::Decimal(0);
    auto popup = Open<BoosterPurchasePopup>(BoosterPurchasePopup::TemplateKey, BoosterDto());
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->WatchAdButton()->gameObject().activeSelf());
    EXPECT_EQ(Platform::Decimal(0), popup->GetCost());
    ASSERT_TRUE(Tap(popup->BuyButton()));
    EXPECT_EQ(1, Count(ZibGameplayEvents::Boosters::Trigger_HammerStart));
}

TEST_F(GameplayPopupsTest, TheUnlockHolePopupUnlocksItsHoleOnPaymentAndOnAFailedTutorialAd) {
    auto holeObject = Platform::SceneObject::Create("Hole");
    objects.push_back(holeObject);
    auto hole = holeObject->AddComponent<ZiBPlatform::Gameplay::GameboardHole>();
    // The same DTO serves both openings, so both unlocks aim at the same hole.
    auto dto = std::make_shared<UnlockGameboardHolePopupDTO>();
    dto->GameboardHole = hole;
    dto->CorrelationID = "hole-1";
    auto popup = Open<UnlockGameboardHolePopup>(UnlockGameboardHolePopup::TemplateKey, dto);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(Tap(popup->BuyButton()));
    // The first entry of the hole's price list is 15, which leaves 85 of the 100 coins.
    EXPECT_EQ(Platform::Decimal(85), balances[CurrencyType::PlayMoneyCoins]);
    auto unlocks = All(ZibGameplayEvents::Boosters::Trigger_UnlockHole);
    ASSERT_EQ(1u, unlocks.size());
    // The unlock event carries the hole first and the correlation id second. GetNextArg leaves the
    // event's arguments open for the next read, and the last read disposes them.
    EXPECT_EQ(hole, Extensions::GetNextArg<std::shared_ptr<ZiBPlatform::Gameplay::GameboardHole>>(
                        unlocks[0]->args));
    EXPECT_EQ("hole-1", Extensions::GetNextArgAndDispose<std::string>(unlocks[0]->args));
    EXPECT_EQ(1, Count(ZibGameplayEvents::Trigger_ResumeGame));

    // Set between the two openings, so that the second popup alone runs as a tutorial.
    tutorial = Tutorials::UseUnlockableHole;
    auto second = Open<UnlockGameboardHolePopup>(UnlockGameboardHolePopup::TemplateKey, dto);
    ASSERT_TRUE(second);
    ASSERT_TRUE(Tap(second->WatchAdButtonTutorial()));
    LastAd()->OnRewardedAdDisplayFailed(std::make_shared<AdUnitDTO>());
    // Two in total: one from the purchase and one from the tutorial ad that could not be shown.
    // The counts run on from the first popup.
    EXPECT_EQ(2, Count(ZibGameplayEvents::Boosters::Trigger_UnlockHole));
    EXPECT_EQ(2, Count(ZibGameplayEvents::Trigger_ResumeGame));
}

// ---- time over

TEST_F(GameplayPopupsTest, TheTimePriceRisesWithEachTimeOutAndOnlyTheFirstOffersTheAd) {
    // TimesShownThisPuzzle counts from 1, so the first showing takes entry 0 of {50, 100, 200}.
    // The fourth lies past the end and keeps 200.
    const int prices[] = {50, 100, 200, 200};
    for (int shown = 1; shown <= 4; ++shown) {
        auto dto = std::make_shared<TimeOverPopupDTO>();
        dto->TimesShownThisPuzzle = shown;
        auto popup = Open<TimeOverPopup>(TimeOverPopup::TemplateKey, dto);
        ASSERT_TRUE(popup);
        EXPECT_EQ(Platform::Decimal(prices[shown - 1]), popup->MoreTimeCost()) << shown;
        EXPECT_EQ(shown == 1, popup->WatchAdButton()->gameObject().activeSelf()) << shown;
        // The seconds come from the config's PowerupValue and do not change with the price.
        EXPECT_EQ("+30", popup->AddedSecondsText()->text());
    }
    // Without a price list the flat cost of 70 applies.
    configs[PowerupType::ClockPowerup] = Config(PowerupType::ClockPowerup, 70, {}, 30);
    auto flat = Open<TimeOverPopup>(TimeOverPopup::TemplateKey, std::make_shared<TimeOverPopupDTO>());
    EXPECT_EQ(Platform::Decimal(70), flat->MoreTimeCost());
}

TEST_F(GameplayPopupsTest, BuyingTimeAddsTheConfiguredSecondsAndRetryRestartsTheLevel) {
    auto popup = Open<TimeOverPopup>(TimeOverPopup::TemplateKey, std::make_shared<TimeOverPopupDTO>());
    ASSERT_TRUE(popup);
    ASSERT_TRUE(Tap(popup->BuyButton()));
    EXPECT_EQ(Platform::Decimal(50), balances[CurrencyType::PlayMoneyCoins]);
    auto bought = All(ZiBPlatformEvents::Game::Trigger_AdditionalTimeBought);
    ASSERT_EQ(1u, bought.size());
    // The event carries the seconds, the power-up type and a correlation id, in this order. The
    // id's value is not fixed by the test, so just its 36 characters are checked, the length of a
    // GUID written with hyphens.
    EXPECT_FLOAT_EQ(30.0f, Extensions::GetNextArg<float>(bought[0]->args));
    EXPECT_EQ(PowerupType::ClockPowerup, Extensions::GetNextArg<PowerupType>(bought[0]->args));
    EXPECT_EQ(36u, Extensions::GetNextArgAndDispose<std::string>(bought[0]->args).size());
    EXPECT_FALSE(popup->IsInitialised());

    // Each button closes or leaves the popup, so the next one is tried on a new opening.
    auto again = Open<TimeOverPopup>(TimeOverPopup::TemplateKey, std::make_shared<TimeOverPopupDTO>());
    ASSERT_TRUE(Tap(again->RetryButton()));
    EXPECT_EQ(1, Count(CoreEvents::Gameplay::Trigger_RetryGame));
    auto quit = Open<TimeOverPopup>(TimeOverPopup::TemplateKey, std::make_shared<TimeOverPopupDTO>());
    ASSERT_TRUE(Tap(quit->CloseBtn()));
    // Here the close button quits the game, unlike in the booster popup, where it resumes.
    EXPECT_EQ(1, Count(CoreEvents::Gameplay::Trigger_GameQuit));
}

TEST_F(GameplayPopupsTest, AnUnloadedTimeAdWaitsForItsUnitAndTooFewCoinsOpenTheShop) {
    // The ad is enabled but not loaded. The button then stays visible but disabled, and the popup
    // asks for a load.
    adLoaded = false;
    balances[CurrencyType::PlayMoneyCoins] = Platform::Decimal(10);
    auto popup = Open<TimeOverPopup>(TimeOverPopup::TemplateKey, std::make_shared<TimeOverPopupDTO>());
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->WatchAdButton()->gameObject().activeSelf());
    EXPECT_FALSE(popup->WatchAdButton()->interactable());
    EXPECT_EQ(1, Count(CoreEvents::Advertisements::Trigger_LoadRewardedAd));
    auto other = std::make_shared<AdUnitDTO>();
    other->Id = "another-unit";
    // A loaded event for another unit must not enable the button; the popup has to compare the id
    // with its own.
    Bus().Trigger(CoreEvents::Advertisements::Trigger_OnRewardedAdLoaded, other);
    EXPECT_FALSE(popup->WatchAdButton()->interactable());
    auto unit = std::make_shared<AdUnitDTO>();
    unit->Id = "unit-powerup";
    // The event alone enables the button: the fixture still answers that no ad is loaded.
    Bus().Trigger(CoreEvents::Advertisements::Trigger_OnRewardedAdLoaded, unit);
    EXPECT_TRUE(popup->WatchAdButton()->interactable());

    // 10 coins do not cover the price of 50, so the shop opens and this popup stays, with the ad
    // still open as a way to pay.
    ASSERT_TRUE(Tap(popup->BuyButton()));
    EXPECT_EQ("ShopPopup",
              Extensions::GetNextArgAndDispose<std::string>(All(CoreEvents::UI::Trigger_PushPopup)[0]->args));
    EXPECT_TRUE(popup->IsInitialised());
    ASSERT_TRUE(Tap(popup->WatchAdButton()));
    LastAd()->OnRewardedAdReceivedReward(unit);
    EXPECT_EQ(1, Count(ZiBPlatformEvents::Game::Trigger_AdditionalTimeBought));
    // Position 5 is paidWithAd, stored as a bool.
    EXPECT_TRUE(*Analytics("AnalyticsEvent.GamePlay.PowerupBought")[0][5].PropertyValue.Peek<bool>());
}

TEST_F(GameplayPopupsTest, InTheLevelEditorExtraTimeIsFree) {
    levelEditor = true;
    // With no coins, extra time without a push of the shop shows that the price check passed at 0.
    balances[CurrencyType::PlayMoneyCoins] = Platform::Decimal(0);
    auto popup = Open<TimeOverPopup>(TimeOverPopup::TemplateKey, std::make_shared<TimeOverPopupDTO>());
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->WatchAdButton()->gameObject().activeSelf());
    ASSERT_TRUE(Tap(popup->BuyButton()));
    EXPECT_EQ(1, Count(ZiBPlatformEvents::Game::Trigger_AdditionalTimeBought));
    EXPECT_EQ(0, Count(CoreEvents::UI::Trigger_PushPopup));
}

// ---- difficulty

std::shared_ptr<DifficultyIncreasedPopupDTO> DifficultyDto(Descriptor descriptor = Descriptor::Travel,
                                                           int level = 5) {
    auto dto = std::make_shared<DifficultyIncreasedPopupDTO>();
    dto->LevelID = level;
    dto->PuzzleIndex = 1;
    dto->LevelTypeDescriptor = descriptor;
    return dto;
}

TEST_F(GameplayPopupsTest, TheSuitcasesAndProgressFollowTheLevelStreak) {
    struct Case {
        std::vector<PowerupType> potentials;
        int streak;
        float progress;
        bool first;
        bool second;
    };
    const std::vector<PowerupType> both{PowerupType::ClockPowerupPre, PowerupType::LightningZap};
    // Progress is the streak over the number of potential power-ups, held at 1: streak 1 of two
    // gives 0.5 and streak 5 gives 1. A suitcase opens for each one earned, so a single potential
    // leaves the second one shut. With no potentials the progress is 0, whatever the streak.
    const Case cases[] = {{both, 0, 0.0f, false, false},
                          {both, 1, 0.5f, true, false},
                          {both, 2, 1.0f, true, true},
                          {both, 5, 1.0f, true, true},
                          {{PowerupType::LightningZap}, 1, 1.0f, true, false},
                          {{}, 3, 0.0f, false, false}};
    for (const auto& c : cases) {
        potentials = c.potentials;
        streak = c.streak;
        auto popup = Open<DifficultyIncreasedPopup>(DifficultyIncreasedPopup::TemplateKey, DifficultyDto());
        ASSERT_TRUE(popup);
        EXPECT_FLOAT_EQ(c.progress, popup->Progress()) << c.streak;
        EXPECT_EQ(c.first, popup->Suitcase1Open()) << c.streak;
        EXPECT_EQ(c.second, popup->Suitcase2Open()) << c.streak;
    }
}

TEST_F(GameplayPopupsTest, TheBannerFollowsTheDescriptor) {
    struct Case {
        Descriptor descriptor;
        bool increase;
        bool hard;
        bool boss;
    };
    // Hard and Boss have banners of their own; the other four share the general one. In each case
    // exactly one group is enabled.
    const Case cases[] = {{Descriptor::None, true, false, false},   {Descriptor::Themed, true, false, false},
                          {Descriptor::Travel, true, false, false}, {Descriptor::OLDHard, true, false, false},
                          {Descriptor::Hard, false, true, false},   {Descriptor::Boss, false, false, true}};
    for (const auto& c : cases) {
        auto popup = Open<DifficultyIncreasedPopup>(DifficultyIncreasedPopup::TemplateKey,
                                                    DifficultyDto(c.descriptor));
        ASSERT_TRUE(popup);
        EXPECT_EQ(c.increase, popup->DifficultyIncreaseGroup()->Enabled()) << static_cast<int>(c.descriptor);
        EXPECT_EQ(c.hard, popup->HardmodeGroup()->Enabled()) << static_cast<int>(c.descriptor);
        EXPECT_EQ(c.boss, popup->BossmodeGroup()->Enabled()) << static_cast<int>(c.descriptor);
    }
}

TEST_F(GameplayPopupsTest, TheIntroPlaysThenTheBoostersAreBoughtOnceAndHandedOverAfterTheStreakOnes) {
    // Streak 1 earns ClockPowerupPre, so the list handed over at the end holds one earned and one
    // bought booster.
    streak = 1;
    auto popup = Open<DifficultyIncreasedPopup>(DifficultyIncreasedPopup::TemplateKey, DifficultyDto());
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->PowerUpsView()->activeSelf()) << "the intro plays first";
    EXPECT_EQ("60x<sprite=\"currencySprites\" index=0>", popup->LightningZapCost()->text());
    EXPECT_EQ("40x<sprite=\"currencySprites\" index=0>", popup->ExtraTimeCost()->text());
    EXPECT_EQ("+20", popup->ExtraTimeAmount()->text());
    // Waits up to 400 frames for the intro to make way. The assertion stops the test if it never
    // does, as the taps below need the view.
    ASSERT_TRUE(RunUntil([&] { return popup->PowerUpsView()->activeSelf(); }, 400));
    // Tap goes by position, so the view gets another second after it turns active before a button
    // is pressed.
    AdvanceSeconds(1.0);
    RunFrames(2);
    ASSERT_TRUE(Tap(popup->BuyLightningZap()));
    // Calls the handler directly, past the button's disabled state, so the handler itself has to
    // refuse a second purchase. One charge of 60 leaves 40.
    popup->OnBuyLightningZapButtonPressed();
    EXPECT_EQ(Platform::Decimal(40), balances[CurrencyType::PlayMoneyCoins]) << "charged once";
    EXPECT_FALSE(popup->BuyLightningZap()->interactable());
    ASSERT_EQ(1u, popup->PowerupsBought().size());

    // Closing is what hands the boosters over; until then the purchase is kept in PowerupsBought.
    ASSERT_TRUE(Tap(popup->CloseBtn()));
    auto shown = All(ZiBPlatformEvents::Game::Trigger_DifficultyIncreasePopupShown);
    ASSERT_EQ(1u, shown.size());
    auto list = Extensions::GetNextArgAndDispose<PowerupMappingList>(shown[0]->args);
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ((PowerupMapping{PowerupType::ClockPowerupPre, "EarntStreak_1"}), list[0]);
    EXPECT_EQ(PowerupType::LightningZap, list[1].PowerupType);
    auto bought = Analytics("AnalyticsEvent.GamePlay.PowerupBought");
    ASSERT_EQ(2u, bought.size());
    // The reports come in the opposite order to the list: the purchase is reported when it is
    // made, the earned booster follows at the close.
    EXPECT_FALSE(*bought[0][6].PropertyValue.Peek<bool>()) << "bought";
    EXPECT_TRUE(*bought[1][6].PropertyValue.Peek<bool>()) << "earned by the streak";
}

TEST_F(GameplayPopupsTest, WithoutTheTimerOnlyLightningIsOfferedAndTheQuickModeSkipsTheIntro) {
    // Both values are set before Open, so they are in place when the popup first asks for them.
    abValues["GameplayTimer"] = "Disabled";
    abValues["HardLevelPopup"] = "ShowAlertWithoutIntro";
    balances[CurrencyType::PlayMoneyCoins] = Platform::Decimal(10);
    auto popup = Open<DifficultyIncreasedPopup>(DifficultyIncreasedPopup::TemplateKey, DifficultyDto());
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->PowerUpsView()->activeSelf()) << "at once";
    EXPECT_FALSE(popup->TimeOfferShown());
    RunFrames(60);
    // 10 coins do not cover the price of 60. The shop opens, nothing is added to the bought list,
    // and the button stays enabled for another try.
    ASSERT_TRUE(Tap(popup->BuyLightningZap()));
    EXPECT_EQ("ShopPopup",
              Extensions::GetNextArgAndDispose<std::string>(All(CoreEvents::UI::Trigger_PushPopup)[0]->args));
    EXPECT_TRUE(popup->PowerupsBought().empty());
    EXPECT_TRUE(popup->BuyLightningZap()->interactable());
}

TEST_F(GameplayPopupsTest, OnLevelOneTheIntroClosesThePopupWithTheStreakBoosters) {
    auto popup = Open<DifficultyIncreasedPopup>(DifficultyIncreasedPopup::TemplateKey,
                                                DifficultyDto(Descriptor::Travel, 1));
    ASSERT_TRUE(popup);
    // No button is pressed here: on level 1 the end of the intro itself sends the event, and the
    // booster view is not shown on the way.
    ASSERT_TRUE(RunUntil(
        [&] { return Count(ZiBPlatformEvents::Game::Trigger_DifficultyIncreasePopupShown) == 1; }, 400));
    EXPECT_FALSE(popup->PowerUpsView()->activeSelf());
}

} // namespace GameplayPopupsTests
