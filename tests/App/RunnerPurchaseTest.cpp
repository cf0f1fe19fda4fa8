/*
 * Runs purchases on a booted game and checks each one from several sides: the coin balance, the
 * popups on screen, the charges the local store holds and the payments the server processed. SetUp
 * puts a fresh store in place and shares its receipt key with the server before the main scene
 * loads. The tests then start a purchase by a bus event, by a tap in the shop, or by a delivery no
 * purchase asked for. Waits go through Pump and RunUntil, and balances are compared with a value
 * read just before the step, so the starting balance does not matter.
 */
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/Managers/Payments/TopUpService/InAppDetailedStoreListener.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/ScrollToCenterHelper.h"
#include "Platform/Backend/PaymentRoutes.h"
#include "Platform/Sdk/Store.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "RunnerGameFixture.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/Popups/ModalPopup.h"
#include "Scripts/UIScripts/Popups/PaymentPopups.h"
#include "Scripts/UIScripts/Screens/Shop/ShopScreen.h"
#include "Scripts/UIScripts/Screens/Shop/ShopScreenDTO.h"
#include "Scripts/UIScripts/Shop/ShopSlots.h"
#include "UiTaps.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Payments::TopUpOption;
using VIDazedize::UI::Managers::Popups::IAPSuccessPopup;
using VIDazedize::UI::Managers::Popups::ModalPopup;
using VIDazedize::UI::Managers::Popups::PaymentProcessingPopup;
using ZiBPlatform::UI::Screens::ShopScreen;
using ZiBPlatform::UI::Shop::ShopExchangeItem;
using ZiBPlatform::UI::Shop::ShopOffers;
using ZiBPlatform::UI::Shop::ShopSlotBase;

namespace {

// The runner's game buying through the store in test mode, validated by the stand-in's bank, on the
// manual clock: the real managers, popups and balances.
class RunnerPurchaseTest : public RunnerTests::RunnerGameFixture {
protected:
    void SetUp() override {
        // The base comes first because the lines below use the folder, server and game this
        // fixture inherits from it.
        RunnerGameFixture::SetUp();
        // The store connection is the process's; each test's game meets its own store.
        VIDazedize::Payments::InAppDetailedStoreListener::ResetForTests();
        store = std::make_shared<Platform::LocalStore>(folder->File("store/ledger.json"),
                                                       "receipt-key-of-the-test");
        // Set before the main scene loads, so the game that boots below meets this store and not
        // one left from another test.
        Platform::Store::SetCurrent(store);
        // Both sides must hold the same key, as the server validates the receipts this store hands
        // out.
        server.Payments().SetReceiptKey(store->ReceiptKey());
        game->LoadMainScene(App());
        // A fatal failure here makes gtest skip the test body, so no test runs on a game that did
        // not boot; TearDown still runs.
        ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    }
    void TearDown() override {
        // The base is torn down before the two resets, so the process-wide listener and the
        // current store stay in place while it runs.
        RunnerGameFixture::TearDown();
        VIDazedize::Payments::InAppDetailedStoreListener::ResetForTests();
        Platform::Store::ResetForTests();
    }

    // Null when the request gives no list or no option has that id; Buy asserts on it, so a
    // mistyped id fails there.
    std::shared_ptr<TopUpOption> Option(const std::string& id) {
        auto options = Bus().Request<std::shared_ptr<std::vector<std::shared_ptr<TopUpOption>>>>(
            CoreEvents::Payments::TopUp::Request_GetTopUpOptions);
        if (options) {
            for (const auto& option : *options) {
                if (option->Id == id) {
                    return option;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> Showing() {
        // Built anew on each call, and only from objects active in the hierarchy, so a popup that
        // exists but is hidden does not count as showing.
        std::vector<std::shared_ptr<T>> out;
        for (const auto& popup : App().ActiveScene().FindObjectsOfType<T>()) {
            if (popup->gameObject().activeInHierarchy()) {
                out.push_back(popup);
            }
        }
        return out;
    }
    // Starts the purchase, checks the processing popup covers the screen, and runs until it has gone.
    void Buy(const std::shared_ptr<TopUpOption>& option) {
        // A fatal assertion in this helper ends only Buy, not the test that called it; the
        // caller's checks still run afterwards.
        ASSERT_TRUE(option);
        Bus().Trigger(CoreEvents::Payments::TopUp::Trigger_StartMakingTopUp, option);
        // The popup has to be seen before its absence is waited for: without this step the second
        // wait could succeed at once, before the purchase had begun.
        ASSERT_TRUE(Pump([this] { return !Showing<PaymentProcessingPopup>().empty(); })) << Log().Dump();
        EXPECT_EQ("Processing Payment", Showing<PaymentProcessingPopup>()[0]->MessageText()->text());
        App().AdvanceSeconds(2.1);
        ASSERT_TRUE(Pump([this] { return Showing<PaymentProcessingPopup>().empty(); })) << Log().Dump();
        // A few more frames before the caller looks at balances and result popups.
        RunFrames(5);
    }

    std::shared_ptr<Platform::LocalStore> store;
};

} // namespace

TEST_F(RunnerPurchaseTest, ACoinPackIsBoughtOnceACancelChangesNothingAndADeclineSaysWhy) {
    const auto start = Coins();
    Buy(Option("topup-coins-small"));
    EXPECT_EQ(start + Platform::Decimal(1000), Coins()) << Log().Dump();
    ASSERT_EQ(1u, Showing<IAPSuccessPopup>().size());
    EXPECT_NE(std::string::npos, Showing<IAPSuccessPopup>()[0]->MessageText()->text().find("+1000"));
    ASSERT_EQ(1u, store->Charges().size());
    EXPECT_TRUE(store->Pending().empty());
    ASSERT_EQ(1u, server.Payments().Processed().size());
    // The store's transaction id is looked up on the server, which ties the one charge to exactly
    // one validation.
    EXPECT_EQ(1, server.Payments().ValidationCount(store->Charges()[0].transactionId));
    // Closed so that the confirmation of the first purchase is not still up during the next two
    // attempts.
    Showing<IAPSuccessPopup>()[0]->CloseUIElement();
    RunFrames(5);

    // An outcome is scripted just before the Buy it is meant for; the first purchase had no script
    // and went through.
    store->ScriptPurchase(
        {Platform::LocalStore::Outcome::Fail, Platform::StorePurchaseFailureReason::UserCancelled, "", ""});
    Buy(Option("topup-coins-small"));
    EXPECT_TRUE(Showing<ModalPopup>().empty()) << "a cancel shows nothing";
    // Still measured from the first balance: with 500 coins at the start, the bought pack made
    // 1500, and it stays 1500 after the cancel and the decline.
    EXPECT_EQ(start + Platform::Decimal(1000), Coins());

    store->ScriptPurchase(
        {Platform::LocalStore::Outcome::Fail, Platform::StorePurchaseFailureReason::PaymentDeclined, "", ""});
    Buy(Option("topup-coins-small"));
    const auto shown = Showing<ModalPopup>();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("Purchase error", shown[0]->TitleText()->text());
    EXPECT_NE(std::string::npos, shown[0]->MessageText()->text().find("Payment declined."));
    EXPECT_EQ(start + Platform::Decimal(1000), Coins());
    // The single charge is the first purchase's; neither failed attempt added one.
    EXPECT_EQ(1u, store->Charges().size());
}

// In the lobby the shop opens on the coins, scrolled to the top coin pack, which a tap buys through the
// store; opened on the exchanges, an exchange pays, flies its tickets (the fly-up answered by the test
// until the fly-up manager is registered) and frees its button when they land.
TEST_F(RunnerPurchaseTest, TheLobbysShopBuysACoinPackThroughTheStoreAndExchangesCoinsForTickets) {
    // The first start has to reach a gameplay screen before the restart; the second boot then ends
    // in the lobby, which the state check below confirms.
    ASSERT_TRUE(RunUntil([this] { return game->Report().gameplayScreensShown > 0; })) << Log().Dump();
    Restart();
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    ASSERT_EQ("LobbyState", game->Report().statesEntered.back());
    // Claimed before any balance is read, so the reward's coins cannot slip into the differences
    // measured below.
    ASSERT_TRUE(ClaimTheDaysLoginReward()) << Log().Dump();
    std::vector<std::shared_ptr<VIDazedize::UI::Utils::CurrencyParticlesDTO>> flyUps;
    // The handler only keeps the request's data and answers true, so nothing flies by itself: the
    // test decides when the fly-up ends. It holds flyUps by reference, so the vector has to
    // outlive the exchange.
    Bus().SetRequestListener(
        ZiBPlatform::Events::ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup,
        VIDazedize::Managers::RequestHandler(this, "flyup", [&](const Platform::ArgsPtr& args) {
            flyUps.push_back(VIDazedize::Utils::Extensions::GetNextArgAndDispose<
                             std::shared_ptr<VIDazedize::UI::Utils::CurrencyParticlesDTO>>(args));
            return Platform::Value(true);
        }));

    Bus().Trigger(CoreEvents::Payments::Trigger_OpenShopScreen, CurrencyType::PlayMoneyCoins);
    ASSERT_TRUE(Pump([this] { return !Showing<ShopScreen>().empty(); })) << Log().Dump();
    auto screen = Showing<ShopScreen>()[0];
    ASSERT_TRUE(screen->ShopDTO());
    EXPECT_EQ(CurrencyType::PlayMoneyCoins, screen->ShopDTO()->FocusOnCurrency);
    // The scroll position is compared below, so it must have come to rest first.
    ASSERT_TRUE(RunUntil([&] { return !screen->FocusScrollRunning(); }, 120));
    // The top coin pack: the cheapest single pack, first of its group, in the view.
    std::shared_ptr<ShopSlotBase> top;
    // A larger y is higher on screen: of two coin slots at 300 and 100, the one at 300 is kept.
    // Slots that grant no coins are passed over, and the first match is taken whatever its height.
    for (const auto& slot : screen->ShopItems()) {
        if (ShopOffers::GrantsCurrency(*slot->TopUpOption(), CurrencyType::PlayMoneyCoins) &&
            (!top || slot->transform().position().y > top->transform().position().y)) {
            top = slot;
        }
    }
    ASSERT_TRUE(top);
    EXPECT_EQ("topup-coins-small", top->TopUpOption()->Id);
    // If the list fitted its view there would be nothing to scroll, and the position check below
    // would prove little.
    EXPECT_GT(screen->_scrollRect->content()->sizeDelta().y, 1400.0f) << "the list is taller than its view";
    // The slot's place in its group plus the group's own place gives its height in the group's
    // parent. A slot at -150 in a group at -400 lies at -550, and with the added 100 the helper is
    // given -450.
    const float y =
        top->transform().localPosition().y + top->transform().parent()->localPosition().y + 100.0f;
    EXPECT_NEAR(
        VIDazedize::UI::ScrollToCenterHelper::GetScrollVerticalPos(screen->_scrollRect.get(), y, 640.0f),
        screen->_scrollRect->verticalNormalizedPosition(), 1e-3f)
        << "scrolled to it";
    EXPECT_EQ("$4.99", top->_priceText->text());

    const auto start = Coins();
    // From here the steps are those of Buy, but started by a touch on the slot's button instead of
    // the bus event.
    ASSERT_TRUE(RunnerTests::TapOn(App(), top->_buyButton->gameObject())) << Log().Dump();
    ASSERT_TRUE(Pump([this] { return !Showing<PaymentProcessingPopup>().empty(); })) << Log().Dump();
    App().AdvanceSeconds(2.1);
    ASSERT_TRUE(Pump([this] { return Showing<PaymentProcessingPopup>().empty(); })) << Log().Dump();
    RunFrames(5);
    EXPECT_EQ(start + Platform::Decimal(1000), Coins()) << Log().Dump();
    ASSERT_EQ(1u, store->Charges().size());
    ASSERT_EQ(1u, Showing<IAPSuccessPopup>().size());
    ASSERT_TRUE(RunnerTests::TapOn(App(), Showing<IAPSuccessPopup>()[0]->CloseBtn()->gameObject()));
    ASSERT_TRUE(Pump([this] { return Showing<IAPSuccessPopup>().empty(); }));

    // The same screen brought to the exchanges.
    Bus().Trigger(CoreEvents::Payments::Trigger_OpenShopExchangeFromCRM);
    // The screen opened earlier is reused, so the wait is for its data to change. Checking the
    // scroll first could pass before the new focus had arrived.
    ASSERT_TRUE(Pump([&] { return screen->ShopDTO() && screen->ShopDTO()->FocusOnExchange; }))
        << Log().Dump();
    ASSERT_TRUE(RunUntil([&] { return !screen->FocusScrollRunning(); }, 120));
    std::shared_ptr<ShopExchangeItem> exchange;
    // The cast gives null for slots that are not exchanges; if there were several exchanges, the
    // last would be kept.
    for (const auto& slot : screen->ShopItems()) {
        if (auto item = std::dynamic_pointer_cast<ShopExchangeItem>(slot)) {
            exchange = item;
        }
    }
    ASSERT_TRUE(exchange);
    EXPECT_EQ("300 x<sprite=0>", exchange->_priceText->text());
    const auto tickets = Bus().Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance,
                                                          CurrencyType::TicketsMinor);
    const auto coins = Coins();
    ASSERT_TRUE(RunnerTests::TapOn(App(), exchange->_buyButton->gameObject())) << Log().Dump();
    // Checked before the fly-up is completed: both balances move with the tap and do not wait for
    // the animation.
    EXPECT_EQ(coins - Platform::Decimal(300), Coins());
    EXPECT_EQ(tickets + Platform::Decimal(3),
              Bus().Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance,
                                               CurrencyType::TicketsMinor));
    ASSERT_EQ(1u, flyUps.size());
    // The fly-up carries the balance from before the exchange and the amount gained. With 5
    // tickets held it starts at 5 and brings 3, while the balance already reads 8.
    EXPECT_EQ(tickets, flyUps[0]->StartingCurrency);
    EXPECT_EQ(Platform::Decimal(3), flyUps[0]->CurrencyAmount);
    EXPECT_FALSE(exchange->_buyButton->interactable()) << "held until the tickets land";
    // The request names the event that ends it; firing that event frees the button at once, with
    // no frame run in between.
    Bus().Trigger(VIDazedize::Managers::EventKey(flyUps[0]->OnCompleteEvent));
    EXPECT_TRUE(exchange->_buyButton->interactable());
}

// The game's own restart makes a new purchase service: deliveries outside a purchase (a charge made
// elsewhere, say) reach it and are credited in that run, not left pending for the next process.
TEST_F(RunnerPurchaseTest, AfterTheGamesOwnRestartADeliveryOutsideAPurchaseIsCredited) {
    Restart();
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    // The delivery below must find a connected listener, so the test waits for the new run's store
    // connection.
    ASSERT_TRUE(Pump([] { return VIDazedize::Payments::InAppDetailedStoreListener::IsInitialized(); }));
    RunFrames(5);
    const auto start = Coins();
    // This is the store's product id, not the option id used by Buy; it credits the same 1000
    // coins.
    store->DeliverOutsidePurchase("zib.coins.small");
    ASSERT_TRUE(Pump([this] { return store->Pending().empty(); })) << Log().Dump();
    RunFrames(5);
    EXPECT_EQ(start + Platform::Decimal(1000), Coins());
    // One processed payment for one delivery, so the restart did not lead to it being handled
    // twice.
    ASSERT_EQ(1u, server.Payments().Processed().size());
}
