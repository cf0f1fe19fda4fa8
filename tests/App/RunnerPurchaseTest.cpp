#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/Managers/Payments/TopUpService/InAppDetailedStoreListener.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Backend/PaymentRoutes.h"
#include "Platform/Sdk/Store.h"
#include "Platform/UI/Text.h"
#include "RunnerGameFixture.h"
#include "Scripts/UIScripts/Popups/ModalPopup.h"
#include "Scripts/UIScripts/Popups/PaymentPopups.h"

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

namespace {

// The runner's game buying through the store in test mode, validated by the stand-in's bank, on the
// manual clock: the real managers, popups and balances.
class RunnerPurchaseTest : public RunnerTests::RunnerGameFixture {
protected:
    void SetUp() override {
        RunnerGameFixture::SetUp();
        // The store connection is the process's; each test's game meets its own store.
        VIDazedize::Payments::InAppDetailedStoreListener::ResetForTests();
        store = std::make_shared<Platform::LocalStore>(folder->File("store/ledger.json"),
                                                       "receipt-key-of-the-test");
        Platform::Store::SetCurrent(store);
        server.Payments().SetReceiptKey(store->ReceiptKey());
        game->LoadMainScene(App());
        ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    }
    void TearDown() override {
        RunnerGameFixture::TearDown();
        VIDazedize::Payments::InAppDetailedStoreListener::ResetForTests();
        Platform::Store::ResetForTests();
    }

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
    Platform::Decimal Coins() {
        return Bus().Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance,
                                                CurrencyType::PlayMoneyCoins);
    }
    template <class T>
    std::vector<std::shared_ptr<T>> Showing() {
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
        ASSERT_TRUE(option);
        Bus().Trigger(CoreEvents::Payments::TopUp::Trigger_StartMakingTopUp, option);
        ASSERT_TRUE(Pump([this] { return !Showing<PaymentProcessingPopup>().empty(); })) << Log().Dump();
        EXPECT_EQ("Processing Payment", Showing<PaymentProcessingPopup>()[0]->MessageText()->text());
        App().AdvanceSeconds(2.1);
        ASSERT_TRUE(Pump([this] { return Showing<PaymentProcessingPopup>().empty(); })) << Log().Dump();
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
    EXPECT_EQ(1, server.Payments().ValidationCount(store->Charges()[0].transactionId));
    Showing<IAPSuccessPopup>()[0]->CloseUIElement();
    RunFrames(5);

    store->ScriptPurchase(
        {Platform::LocalStore::Outcome::Fail, Platform::StorePurchaseFailureReason::UserCancelled, "", ""});
    Buy(Option("topup-coins-small"));
    EXPECT_TRUE(Showing<ModalPopup>().empty()) << "a cancel shows nothing";
    EXPECT_EQ(start + Platform::Decimal(1000), Coins());

    store->ScriptPurchase(
        {Platform::LocalStore::Outcome::Fail, Platform::StorePurchaseFailureReason::PaymentDeclined, "", ""});
    Buy(Option("topup-coins-small"));
    const auto shown = Showing<ModalPopup>();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("Purchase error", shown[0]->TitleText()->text());
    EXPECT_NE(std::string::npos, shown[0]->MessageText()->text().find("Payment declined."));
    EXPECT_EQ(start + Platform::Decimal(1000), Coins());
    EXPECT_EQ(1u, store->Charges().size());
}
