/*
 * Drives the currency widgets through the event bus and checks what they show, announce and open.
 * The fixture answers balance requests from a map and records attractor and shop events, so a test
 * changes the map, triggers an event and compares the widget's text or the recorded lists. Pay
 * raises the map and announces the new total, while Push sends a running value that does not reach
 * the map; the gap between the two tells a frozen widget from a live one. The last two tests leave
 * these events aside and work on the number text and the font component directly.
 */
#include "Scripts/UIScripts/UiUtils/Currency/CurrencyTemplate.h"

#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Currency/CurrencyBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/UiUtils/Currency/CurrencyTextTemplate.h"
#include "Scripts/Util/Text/CurrencyFont.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Currencies::CurrencyBase;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::UI::Templates::CurrencyTemplate;
using VIDazedize::UI::Templates::CurrencyTextTemplate;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;

namespace {

// Balance widgets over a stand-in currencies manager (a map answering the balance request; an increment
// announces a copy as the manager does), on dates that follow the manual clock.
class CurrencyTemplateTest : public CoreTests::CoreTestFixture {
protected:
    // The listeners go in before any widget exists, because a widget asks for its balance as soon
    // as it is given a currency and announces its icon as it comes up.
    void SetUp() override {
        CoreTestFixture::SetUp();
        DatesFollowTheLoop();
        Bus().SetRequestListener(CoreEvents::Currencies::Request_CurrencyBalance,
                                 RequestHandler(this, "balance", [this](const Platform::ArgsPtr& args) {
                                     // Indexing the map adds a zero balance for a currency the
                                     // test has not set, so such a request is still answered and
                                     // the widget shows 0.
                                     return Platform::Value(
                                         balances[Extensions::GetNextArgAndDispose<CurrencyType>(args)]);
                                 }));
        Bus().AddEventListener(
            ZiBPlatformEvents::Particles::Trigger_AttractorChanged,
            EventListener(this, "attractor", [this](const Platform::ArgsPtr& args) {
                // Arguments are taken in sequence, so these reads must keep the order target,
                // currency, flag, with the disposing read last.
                auto target = Extensions::GetNextArg<std::shared_ptr<Platform::Transform>>(args);
                auto type = Extensions::GetNextArg<CurrencyType>(args);
                attractors.push_back({target.get(), type, Extensions::GetNextArgAndDispose<bool>(args)});
            }));
        Bus().AddEventListener(CoreEvents::Payments::Trigger_OpenShopScreen,
                               EventListener(this, "shop", [this](const Platform::ArgsPtr& args) {
                                   shops.push_back(Extensions::GetNextArgAndDispose<CurrencyType>(args));
                               }));
        canvas = Platform::SceneObject::Create("Canvas");
        canvas->AddComponent<Platform::UI::Canvas>();
    }

    // The currency is set after creation, and that call fetches the balance, so a test that wants
    // to see a figure at once must fill the map before calling this.
    std::shared_ptr<CurrencyTemplate> Widget(CurrencyType type, bool shop = false) {
        auto widget = CurrencyTemplate::Create(canvas, 0.0f, 0.0f, shop);
        widget->SetCurrencyType(type);
        return widget;
    }

    // The map is raised before the event goes out, so a widget that asks for the balance and one
    // that reads the event's record get the same total. The record carries the total, not the
    // amount: paying 25 onto 100 announces 125.
    void Pay(CurrencyType type, int amount) {
        balances[type] += Platform::Decimal(amount);
        auto copy = std::make_shared<CurrencyBase>(false);
        copy->CurrencyType = type;
        copy->SetBalance(balances[type]);
        Bus().Trigger(CoreEvents::Currencies::Trigger_BalanceHasChanged, copy);
    }

    // Leaves the map alone, so the true balance stays apart from the running value: after a push
    // of 12 over a balance of 10, a fresh balance request still answers 10.
    void Push(CurrencyType type, int value) {
        auto record = std::make_shared<CurrencyBase>(false);
        record->CurrencyType = type;
        record->SetBalance(Platform::Decimal(value));
        Bus().Trigger(CoreEvents::Currencies::Trigger_ForceUIUpdate, record);
    }

    static std::string Shown(const std::shared_ptr<CurrencyTemplate>& widget) {
        return widget->_currencyText->text();
    }

    struct Attractor {
        // Kept as a plain address to compare with an icon's transform. It owns nothing and is not
        // dereferenced, so it may outlive its target.
        Platform::Transform* target;
        CurrencyType type;
        bool enabled;
    };
    std::map<CurrencyType, Platform::Decimal> balances;
    // Grows through the whole test, including the entries a new widget causes, so tests look at
    // the last entry or clear the list first.
    std::vector<Attractor> attractors;
    std::vector<CurrencyType> shops;
    std::shared_ptr<Platform::SceneObject> canvas;
};

TEST_F(CurrencyTemplateTest, AFrozenWidgetKeepsTheOldBalanceUntilMoreThanFiveSecondsHavePassed) {
    balances[CurrencyType::PlayMoneyCoins] = Platform::Decimal(100);
    auto widget = Widget(CurrencyType::PlayMoneyCoins);
    EXPECT_EQ("100", Shown(widget));
    Bus().Trigger(CoreEvents::Currencies::Trigger_DisableAutoBalanceUpdate, CurrencyType::PlayMoneyCoins);
    // Both payments fall into the freeze, and the map ends at 100 + 25 + 5 = 130. The checks sit
    // on either side of five seconds, at 4.9 and 5.1; on thawing, the widget catches up with both
    // payments in one step.
    Pay(CurrencyType::PlayMoneyCoins, 25);
    Pay(CurrencyType::PlayMoneyCoins, 5);
    EXPECT_EQ("100", Shown(widget)) << "announcements are ignored while frozen";
    AdvanceSeconds(4.9);
    EXPECT_TRUE(widget->IsFrozen());
    EXPECT_EQ("100", Shown(widget));
    AdvanceSeconds(0.2);
    EXPECT_FALSE(widget->IsFrozen());
    EXPECT_EQ("130", Shown(widget));
}

TEST_F(CurrencyTemplateTest, AFreezeOfAFrozenWidgetRestartsItsClock) {
    auto widget = Widget(CurrencyType::PlayMoneyCoins);
    Bus().Trigger(CoreEvents::Currencies::Trigger_DisableAutoBalanceUpdate, CurrencyType::PlayMoneyCoins);
    AdvanceSeconds(4.0);
    // This freeze comes 4 s after the first. At 8 s just 4 s of it have passed and the widget is
    // still frozen; at 9.5 s it is 5.5 s old and has ended. The restart works across the two
    // events, one naming a currency and the other freezing all.
    Bus().Trigger(CoreEvents::Currencies::Trigger_DisableAllAutoBalanceUpdate);
    AdvanceSeconds(4.0);
    RunFrames(1);
    EXPECT_TRUE(widget->IsFrozen());
    AdvanceSeconds(1.5);
    RunFrames(1);
    EXPECT_FALSE(widget->IsFrozen());
}

TEST_F(CurrencyTemplateTest, RunningValuesShowOnlyOnFrozenWidgetsOfTheirCurrency) {
    balances[CurrencyType::PlayMoneyCoins] = Platform::Decimal(10);
    balances[CurrencyType::TicketsMinor] = Platform::Decimal(3);
    auto coins = Widget(CurrencyType::PlayMoneyCoins);
    auto tickets = Widget(CurrencyType::TicketsMinor);
    Push(CurrencyType::PlayMoneyCoins, 11);
    EXPECT_EQ("10", Shown(coins)) << "a live widget ignores running values";
    Bus().Trigger(CoreEvents::Currencies::Trigger_DisableAutoBalanceUpdate, CurrencyType::PlayMoneyCoins);
    EXPECT_TRUE(coins->IsFrozen());
    EXPECT_FALSE(tickets->IsFrozen()) << "only the named currency freezes";
    // Neither widget may take this 7: the tickets widget is live and the frozen coins widget shows
    // another currency.
    Push(CurrencyType::TicketsMinor, 7);
    EXPECT_EQ("10", Shown(coins));
    EXPECT_EQ("3", Shown(tickets));
    Push(CurrencyType::PlayMoneyCoins, 12);
    EXPECT_EQ("12", Shown(coins));
}

TEST_F(CurrencyTemplateTest, FreezingAllAndUnfreezingCoinsLeavesTheOthersToTheirFiveSeconds) {
    auto coins = Widget(CurrencyType::PlayMoneyCoins);
    auto major = Widget(CurrencyType::TicketsMajor);
    Bus().Trigger(CoreEvents::Currencies::Trigger_DisableAllAutoBalanceUpdate);
    EXPECT_TRUE(coins->IsFrozen());
    EXPECT_TRUE(major->IsFrozen());
    // Both widgets ignore these payments. The coins catch up as soon as they are unfrozen by name,
    // while the tickets go on showing 0 until their own five seconds have run out.
    Pay(CurrencyType::PlayMoneyCoins, 40);
    Pay(CurrencyType::TicketsMajor, 2);
    Bus().Trigger(CoreEvents::Currencies::Trigger_EnabledAutoBalanceUpdate, CurrencyType::PlayMoneyCoins);
    EXPECT_FALSE(coins->IsFrozen());
    EXPECT_EQ("40", Shown(coins)) << "unfreezing reads the true balance";
    EXPECT_TRUE(major->IsFrozen());
    EXPECT_EQ("0", Shown(major));
    AdvanceSeconds(5.5);
    RunFrames(1);
    EXPECT_EQ("2", Shown(major));
}

TEST_F(CurrencyTemplateTest, TheIconIsAnnouncedAsAttractorWhileEnabledAndTheButtonOpensTheShop) {
    auto widget = Widget(CurrencyType::TicketsMinor, true);
    ASSERT_FALSE(attractors.empty());
    // The newest entry is the one compared, since making the widget and giving it a currency may
    // each announce the icon.
    Platform::Transform* icon = &widget->_image->transform();
    EXPECT_EQ(icon, attractors.back().target);
    EXPECT_TRUE(attractors.back().enabled);
    widget->_button->Press();
    ASSERT_EQ(1u, shops.size());
    EXPECT_EQ(CurrencyType::TicketsMinor, shops[0]);
    // Deactivating has to withdraw the icon, with the same target and a false flag, and unhook the
    // button; reactivating undoes both. The shop count runs 1, 1, 2, and a hook left over from the
    // first enabling would make the last press count twice and end at 3.
    widget->gameObject().SetActive(false);
    EXPECT_EQ(icon, attractors.back().target);
    EXPECT_FALSE(attractors.back().enabled);
    widget->_button->Press();
    EXPECT_EQ(1u, shops.size()) << "a disabled widget's button is unwired";
    widget->gameObject().SetActive(true);
    EXPECT_TRUE(attractors.back().enabled);
    widget->_button->Press();
    EXPECT_EQ(2u, shops.size()) << "wired once again, not twice";
}

TEST_F(CurrencyTemplateTest, SwitchingTheCurrencyOfAnEnabledWidgetMovesItsLandingPoint) {
    auto widget = Widget(CurrencyType::PlayMoneyCoins);
    // Creation has already announced the icon, so clearing leaves just the entries that the switch
    // itself causes.
    attractors.clear();
    widget->SetCurrencyType(CurrencyType::TicketsMajor);
    ASSERT_EQ(2u, attractors.size());
    // The order is part of the check: the old currency gives up the landing point before the new
    // one takes it.
    EXPECT_EQ(CurrencyType::PlayMoneyCoins, attractors[0].type);
    EXPECT_FALSE(attractors[0].enabled);
    EXPECT_EQ(CurrencyType::TicketsMajor, attractors[1].type);
    EXPECT_TRUE(attractors[1].enabled);
    widget->SetCurrencyType(CurrencyType::TicketsMajor);
    EXPECT_EQ(2u, attractors.size()) << "the same currency moves nothing";
}

TEST_F(CurrencyTemplateTest, EnablingAFrozenWidgetShowsTheTrueBalanceAndKeepsTheFreeze) {
    auto widget = Widget(CurrencyType::PlayMoneyCoins);
    Bus().Trigger(CoreEvents::Currencies::Trigger_DisableAutoBalanceUpdate, CurrencyType::PlayMoneyCoins);
    widget->gameObject().SetActive(false);
    // The map changes without an event, so the 9 can come only from the widget asking again when
    // it is enabled. The freeze is kept apart from that read and survives the time spent inactive.
    balances[CurrencyType::PlayMoneyCoins] = Platform::Decimal(9);
    widget->gameObject().SetActive(true);
    EXPECT_EQ("9", Shown(widget));
    EXPECT_TRUE(widget->IsFrozen());
}

TEST_F(CurrencyTemplateTest, SwitchingCurrencyRereadsAndListensOnce) {
    balances[CurrencyType::PlayMoneyCoins] = Platform::Decimal(5);
    balances[CurrencyType::TicketsMajor] = Platform::Decimal(8);
    auto widget = Widget(CurrencyType::PlayMoneyCoins);
    widget->SetCurrencyType(CurrencyType::TicketsMajor);
    widget->SetCurrencyType(CurrencyType::TicketsMajor);
    EXPECT_EQ("8", Shown(widget));
    int changes = 0;
    Bus().AddEventListener(CoreEvents::Currencies::Trigger_BalanceHasChanged,
                           EventListener(this, "count", [&changes](const Platform::ArgsPtr&) { ++changes; }));
    Pay(CurrencyType::TicketsMajor, 1);
    EXPECT_EQ("9", Shown(widget));
    // The coins total becomes 6 here, so a widget still listening for its first currency would
    // change from 9.
    Pay(CurrencyType::PlayMoneyCoins, 1);
    EXPECT_EQ("9", Shown(widget)) << "the old currency no longer shows";
}

TEST_F(CurrencyTemplateTest, AnimatedCountsRunFromThePreviousValueAndAPlainSetEndsOnTheNewOne) {
    auto object = Platform::SceneObject::Create("Number");
    auto text = object->AddComponent<Platform::UI::Text>();
    auto number = object->AddComponent<CurrencyTextTemplate>();
    number->_text = text;
    using Platform::UI::TextVerticalAlignment;
    number->SetValue(CurrencyType::PlayMoneyCoins, Platform::Decimal(100), false, 1.0f);
    EXPECT_EQ("100", number->text());
    EXPECT_EQ(TextVerticalAlignment::CapLine, text->verticalAlignment())
        << "a written value sits on the cap line";
    // Moved off the cap line on purpose, so that the check after the count proves the count sets
    // the alignment again.
    text->SetVerticalAlignment(TextVerticalAlignment::FromAnchor);
    number->SetValue(CurrencyType::PlayMoneyCoins, Platform::Decimal(200), true, 1.0f);
    EXPECT_EQ(Platform::Decimal(100), number->LastDeltaValue());
    EXPECT_TRUE(number->IsTweenRunning());
    AdvanceSeconds(0.5);
    RunFrames(1);
    // A figure strictly between 100 and 200 shows that the count set out from the previous value
    // and not from 0. The text must begin with digits for stoi to read it.
    const int midway = std::stoi(number->text());
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 200);
    number->SetValue(CurrencyType::PlayMoneyCoins, Platform::Decimal(300), false, 1.0f);
    EXPECT_EQ(std::to_string(midway), number->text()) << "only the stored value changes while counting";
    RunUntil([&] { return !number->IsTweenRunning(); }, 200);
    EXPECT_EQ("300", number->text()) << "the count ends on the newest value";
    EXPECT_EQ(TextVerticalAlignment::CapLine, text->verticalAlignment()) << "and on the cap line";
    // A change of currency leaves nothing to count from: 4 tickets after 300 coins must give 0,
    // not a difference between unlike amounts.
    number->SetValue(CurrencyType::TicketsMinor, Platform::Decimal(4), false, 1.0f);
    EXPECT_EQ(Platform::Decimal(0), number->LastDeltaValue()) << "another currency starts no delta";
}

TEST_F(CurrencyTemplateTest, TheFontFollowsTheCurrencyAndOtherCurrenciesLeaveItAsItIs) {
    auto object = Platform::SceneObject::Create("Amount");
    auto text = object->AddComponent<Platform::UI::Text>();
    auto font = object->AddComponent<VIDazedize::CurrencyFont>();
    font->SetCurrencyType(CurrencyType::TicketsMajor, false);
    EXPECT_EQ(font->_ticketMajorFontMaterial, text->fontSharedMaterial());
    EXPECT_TRUE(text->font().bold);
    // The font component has no look for this currency, so the material set for the major tickets
    // has to stay, whatever the second argument is.
    font->SetCurrencyType(CurrencyType::PachinkoBallsGold, true);
    EXPECT_EQ(font->_ticketMajorFontMaterial, text->fontSharedMaterial());
    font->SetCurrencyType(CurrencyType::PlayMoneyCoins, false);
    // Text is written before the runs are examined, because the colour is read from the first run
    // and an empty text might have none.
    text->SetText("25");
    EXPECT_EQ(font->_coinsFontMaterial, text->fontSharedMaterial());
    ASSERT_FALSE(text->runs().empty());
    EXPECT_EQ(font->_coinsFontMaterial.faceColor, text->runs()[0].color) << "the material colours the text";

    auto bare = Platform::SceneObject::Create("Bare");
    // With no Text on the object, the font component has to log an error and return; an exception
    // escaping here would fail the test.
    bare->AddComponent<VIDazedize::CurrencyFont>()->SetCurrencyType(CurrencyType::PlayMoneyCoins, false);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "no text field "));
}

} // namespace
