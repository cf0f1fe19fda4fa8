// The shop's slots: what each kind shows of its offer, and what its buy button does; the bar button's
// animations.
#include "Platform/UI/UIShineEffect.h"
#include "ShopFixture.h"

#include <gtest/gtest.h>

namespace ShopTests {

// Each case builds one pack slot, varying its bonus, label and icon name. The expected icon
// follows the bonus currency, a minor or major ticket stack, unless the layout names an icon that
// the available set holds.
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
        // The list is filled by hand below, so Offer has to create it even when it gets no
        // bonuses; a null list would break the clear.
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
        // The icon a case expects is put in the set too. In the third case that leaves
        // icon_ticket_major_stack03 present and icon_pack absent, so the name in the layout must
        // not reach the image.
        available.insert(c.expectedIcon);
        auto slot = Slot<ShopConsumableSlot>(ShopConsumableSlot::TemplateKey, option);
        EXPECT_EQ(c.expectedText, slot->_rewardAmount->text()) << c.name;
        EXPECT_EQ(c.expectedIcon, slot->_rewardImage->AssetLookupKey) << c.name;
        EXPECT_EQ(c.best, slot->_bestValueBadge->activeSelf()) << c.name;
        EXPECT_EQ(c.popular, slot->_mostPopularBadge->activeSelf()) << c.name;
        EXPECT_EQ("$4.99", slot->_priceText->text()) << c.name;
        EXPECT_EQ("Big Pack", slot->_title->text()) << c.name;
        EXPECT_EQ(Platform::Color(1.0f, 0.0f, 0.0f, 1.0f), slot->_backgroundImage->color()) << c.name;
        // Comparing two booleans checks both directions at once: an effect named Glow has to be
        // on, and one with another name has to be off.
        for (const auto& effect : slot->_effects) {
            EXPECT_EQ(effect->name() == "Glow", effect->activeSelf()) << c.name << " " << effect->name();
        }
        // "Glow" is the second effect: its shine starts brighter and later than the first's would.
        const auto& shine = *slot->_rewardShine;
        EXPECT_FLOAT_EQ(0.5f, shine.brightness()) << c.name;
        EXPECT_FLOAT_EQ(1.0f, shine.initialPlayDelay()) << c.name;
        EXPECT_TRUE(shine.playOnEnable() && shine.enabled() && shine.isPlaying()) << c.name;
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
    EXPECT_FALSE(slot->_rewardShine->isPlaying()) << "no effect named, no shine";
}

// The cases pin down when a plus shows. The first needs coins beside at least one ticket, so coins
// with platinum turn it on although silver is missing. The second needs both tickets and ignores
// coins. A currency that has no part in the slot, such as PachinkoBallsGold, turns on neither a
// part nor a plus.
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
    // Coins with platinum turned the first plus on in the cases above, so a plus that stays off
    // here comes from the hidden container and not from the offer.
    const auto both = Offer("no-ads", TopUpType::Shop, IAPType::NonConsumable, 9, {{100, Coins}, {2, Major}});
    auto hiddenNoAd =
        Platform::Templates::Instantiate(ShopNonConsumableSlot::NoAdBundleTemplateKey, &holder->transform());
    auto noAd = hiddenNoAd->GetComponent<ShopNonConsumableSlot>();
    noAd->SetTopUpOption(both);
    // The coins part has its own flag on, yet the plus stays off: this slot also takes the state
    // of the parents into account, while the bundle slot below goes by the parts alone.
    EXPECT_TRUE(noAd->_coinsParent->activeSelf());
    EXPECT_FALSE(noAd->_plus1->activeSelf());
    auto hiddenGroup =
        Platform::Templates::Instantiate(ShopGroupConsumableSlot::TemplateKey, &holder->transform());
    auto group = hiddenGroup->GetComponent<ShopGroupConsumableSlot>();
    group->SetTopUpOption(both);
    EXPECT_TRUE(group->_plus1->activeSelf());
}

// A press raises one start event that carries the offer. A slot given a null offer logs when it is
// set, hands out null bonuses, and logs again on a press instead of raising the event.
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
    // The recorded events add up over the whole test, so a count still at 1 means the second press
    // raised nothing.
    EXPECT_EQ(1u, All(CoreEvents::Payments::TopUp::Trigger_StartMakingTopUp).size());
}

// A press holds the display of the granted currency and asks for the exchange. If that is
// accepted, the slot asks for a fly-up, which blocks the button until the landing event arrives.
// The two answers below stand in for the store and the particles, so either step can be refused on
// its own.
TEST_F(ShopTest, AnExchangePaysFliesItsBonusesAndFreesItsButtonWhenTheyLand) {
    // The answers capture these flags by reference, so changing one between presses steers the
    // next press without registering an answer again.
    bool exchangeAccepted = false;
    bool flyUpAccepted = true;
    std::vector<std::shared_ptr<VIDazedize::UI::Utils::CurrencyParticlesDTO>> flyUps;
    Answer(CoreEvents::Payments::Exchange::Request_ProcessStoreExchange,
           [&](const Platform::ArgsPtr&) { return Platform::Value(exchangeAccepted); });
    Answer(
        ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup, [&](const Platform::ArgsPtr& args) {
            // The request is recorded before it is answered, so a fly-up that is then refused
            // counts in flyUps as well.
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
    // The hold names the currency the exchange grants, not the one it is paid with.
    EXPECT_EQ(Minor, Extensions::GetNextArgAndDispose<CurrencyType>(holds[0]));
    EXPECT_TRUE(flyUps.empty());
    EXPECT_TRUE(slot->_buyButton->interactable());

    // Paid: the button waits for the fly-up from the credited balance, and its landing frees it.
    exchangeAccepted = true;
    slot->_buyButton->Press();
    ASSERT_EQ(1u, flyUps.size());
    // 47 plus the 3 granted gives 50, the balance with the credit in it; the fly-up counts up from
    // the lower number.
    EXPECT_EQ(Platform::Decimal(47), flyUps[0]->StartingCurrency) << "the balance before the credit";
    EXPECT_EQ(Platform::Decimal(3), flyUps[0]->CurrencyAmount);
    EXPECT_EQ(Minor, flyUps[0]->CurrencyType);
    // The landing comes back by event name, so this text has to match the event the slot listens
    // to. The answer above merely records the request, which is why the test raises the landing
    // itself.
    EXPECT_EQ("PlatformEvents.Game.Trigger_ShopExchangeParticlesFinished", flyUps[0]->OnCompleteEvent);
    const auto at = slot->_buyButton->transform().position();
    EXPECT_EQ(Platform::Vector2(at.x, at.y), flyUps[0]->SpawnPosition);
    EXPECT_FALSE(slot->_buyButton->interactable());
    Bus().Trigger(ZiBPlatformEvents::Shop::Trigger_ShopExchangeParticlesFinished);
    EXPECT_TRUE(slot->_buyButton->interactable());

    // A fly-up that does not start frees the button at once.
    flyUpAccepted = false;
    // No landing event will follow a refused fly-up, so the button would stay blocked if the press
    // itself did not free it.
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

// PlayInAnimations fades the active look in and the inactive one out and starts the in animation.
// PlayOutAnimations reverses the fade and returns how many seconds the longest out animation
// takes.
TEST_F(ShopTest, TheNavigationButtonCrossFadesItsLooksAndTimesItsOutAnimations) {
    auto button = Platform::SceneObject::Create("Button");
    objects.push_back(button);
    auto animations = button->AddComponent<ZiBPlatform::UI::Utils::NavigationButtonAnimations>();
    auto look = [&button](const char* name) {
        auto image =
            Platform::SceneObject::Create(name, &button->transform())->AddComponent<Platform::UI::Image>();
        // Half transparent is neither end of a fade, so both images have to change before the
        // checks for 0 and 1 can hold.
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
    // The two run for 0.1 + 0.5 = 0.6 and 0.4 + 0.5 = 0.9 seconds, so the expected 0.9 needs the
    // maximum of delay plus duration; the durations alone would give 0.5.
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

    // No frame is run after this call, so both alphas have to be set directly and not by a fade.
    animations->SetButtonEnabled();
    EXPECT_FLOAT_EQ(1.0f, animations->_activeImage->color().a);
    EXPECT_FLOAT_EQ(0.0f, animations->_inactiveImage->color().a);
}

} // namespace ShopTests
