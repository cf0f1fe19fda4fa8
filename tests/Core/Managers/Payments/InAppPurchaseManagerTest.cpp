/*
 * Drives the in-app purchase manager through the event bus and checks what reaches the player, the
 * saved record, the store and the backend. A typical test starts the manager, waits for the store,
 * then buys an option or has the store deliver a charge, and pumps frames until a recorder such as
 * closed, successes or failures shows the outcome. A purchase passes through backend validation,
 * the credit and the save before the store is told it is done. Tests steer this through shared
 * fixture state, so a forced status or a scripted outcome must be set before the purchase it
 * should affect.
 */
#include "Core/Managers/Payments/InAppPurchaseManagerFixture.h"

#include <gtest/gtest.h>

using namespace PaymentsTests;

// One test body runs all the cases in a single fixture object, so a new case needs only a table
// row. Each row takes away one thing the start depends on and names the one code that must come
// back.
TEST_F(InAppPurchaseManagerTest, TheStartFailsWithTheCodeOfWhatIsMissing) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        int code;
    };
    // The last four rows share 535020, so a failed call, unreadable JSON, an empty answer and a
    // missing user cannot be told apart by code. The what text, shown through SCOPED_TRACE,
    // identifies the row that failed.
    const std::vector<Case> cases = {
        {"no payments settings",
         [this] { Unanswer(CoreEvents::VIDazedizeAppSettings::Request_GetPaymentsSettings); }, 535009},
        {"no logged-user answer", [this] { Unanswer(CoreEvents::Authentication::Request_LoggedUser); },
         535005},
        {"no saved record", [this] { record = nullptr; }, 535010},
        {"the list call fails", [this] { server.ForceStatus(Backend::PaymentRoutes::TopUpList, 500); },
         535020},
        {"the list is not JSON", [this] { server.ForceGarbage(Backend::PaymentRoutes::TopUpList, true); },
         535020},
        {"an empty answer", [this] { server.Payments().SetTopUpResponse(""); }, 535020},
        {"no user in the answer", [this] { user = nullptr; }, 535020},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        // gtest has already run SetUp for the first case and will run TearDown after the last one.
        // The loop therefore adds only the calls in between: with seven cases, six of each.
        if (i > 0) {
            SetUp();
        }
        // Arranging comes after SetUp, which prepares the fixture, and before Start, which reads
        // it. The lambdas capture this, so they act on the members as they stand in the current
        // round.
        cases[i].arrange();
        Start();
        EXPECT_FALSE(manager->IsInitialized());
        // Comparing the whole vector also proves that the failure was reported exactly once.
        EXPECT_EQ(std::vector<int>{cases[i].code}, failedCodes);
        if (i + 1 < cases.size()) {
            TearDown();
        }
    }
}

TEST_F(InAppPurchaseManagerTest, TheOptionsAreSortedAndTheStoreAnswersPricesAndOwnership) {
    StartAndWaitForTheStore();
    std::vector<std::string> ids;
    for (const auto& option : manager->TopUpOptions()) {
        ids.push_back(option->Id);
    }
    // The order itself is under test, so the ids are compared as a sequence. Within the coin
    // packs, for example, small comes before medium and large, which is not alphabetical.
    EXPECT_EQ((std::vector<std::string>{"topup-coins-small", "topup-coins-medium", "topup-coins-large",
                                        "topup-tickets-minor", "topup-tickets-major", "topup-no-ads",
                                        "exchange-tickets-minor", "ingame-coins-small", "ingame-coins-bundle",
                                        "ingame-exchange-tickets-minor"}),
              ids);
    auto list = Bus().Request<std::shared_ptr<std::vector<Option>>>(
        CoreEvents::Payments::TopUp::Request_GetTopUpOptions);
    ASSERT_TRUE(list);
    // Addresses are compared, not contents: the request hands out the manager's own list, so a
    // caller that changes it changes the manager's options too.
    EXPECT_EQ(&manager->TopUpOptions(), list.get()) << "the list itself";
    EXPECT_EQ("$4.99",
              Bus().Request<std::string>(CoreEvents::Payments::TopUp::Request_GetLocalizedInAppPurchasePrice,
                                         OptionWithId("topup-coins-small")));
    EXPECT_FALSE(Bus().Request<bool>(CoreEvents::Payments::TopUp::Request_HasBeenPurchased,
                                     OptionWithId("topup-no-ads")));

    // An unknown id opens nothing and reports nothing.
    Bus().Trigger(CoreEvents::Payments::TopUp::Trigger_TryToStartTopupFromID, std::string("no-such-offer"));
    EXPECT_TRUE(Log().Contains(LogType::Error, "Cannot make topup as ID doesn't exist 'no-such-offer'"));
    // A known id would push the processing popup and send a click event, as the coin pack test
    // shows. Both lists being empty means the lookup fails before either step.
    EXPECT_TRUE(pushed.empty());
    EXPECT_TRUE(analytics.empty());
}

TEST_F(InAppPurchaseManagerTest, HostedServicesThatNeverStartStillLeaveTheStoreUsable) {
    auto services = std::make_shared<LocalHostedServices>();
    // All three attempts are made to fail, and the environment list below has exactly three
    // entries. The start gives up on the hosted services after that and still brings up the store,
    // so a purchase credits its 1000 coins.
    services->FailNext(3);
    HostedServices::SetCurrent(services);
    StartAndWaitForTheStore();
    EXPECT_EQ(std::vector<std::string>(3, "production"), services->Environments());
    Buy(OptionWithId("topup-coins-small"));
    EXPECT_EQ(Decimal(1000), coins[CurrencyType::PlayMoneyCoins]);
}

// Follows one purchase from the tap to the closed popup. The order of save and confirmation
// matters most: a store purchase confirmed before the save would not be delivered again if the
// game ended in between, and the paid coins would be lost.
TEST_F(InAppPurchaseManagerTest, ACoinPackIsCreditedOnceAndSavedBeforeTheStoreIsToldItIsDone) {
    StartAndWaitForTheStore();
    const auto medium = OptionWithId("topup-coins-medium");
    Bus().Trigger(CoreEvents::Payments::TopUp::Trigger_TryToStartTopupFromID,
                  std::string("topup-coins-medium"));
    ASSERT_EQ(1u, pushed.size());
    EXPECT_EQ("PaymentProcessingPopup", pushed[0].name);
    const auto loading = std::dynamic_pointer_cast<LoadingPopupDTO>(pushed[0].dto);
    ASSERT_TRUE(loading);
    EXPECT_EQ("Processing Payment", loading->Message);
    EXPECT_EQ(75, loading->Priority);
    EXPECT_EQ("Payments", loading->ContextId);
    // The manager keeps the id of the popup it opened so that it can close that same one later. It
    // goes back to -1 once none is open.
    EXPECT_EQ(loading->UniqueID(), manager->PaymentProcessingPopupID());

    AdvanceSeconds(2.1);
    // Closing the processing popup is the signal waited for, and no frames run afterwards. The
    // credit, the save, the confirmation, the success popup and the analytics must therefore all
    // be done by then.
    ASSERT_TRUE(Pump([this] { return !closed.empty(); })) << Log().Dump();
    // The vector holds the number of purchases pending at the store for each save. A single entry
    // of 1 means one save, made before the confirmation; confirming first would give 0, and saving
    // twice would give two entries.
    EXPECT_EQ(std::vector<size_t>{1u}, pendingAtSave) << "saved once, while the store still held it";
    EXPECT_TRUE(store->Pending().empty()) << "confirmed after the save";
    EXPECT_EQ(Decimal(2500), coins[CurrencyType::PlayMoneyCoins]);
    EXPECT_EQ(Decimal(2), coins[CurrencyType::TicketsMinor]);
    ASSERT_EQ(1u, store->Charges().size());
    // CPTI takes the transaction id of the charge, even for a consumable. PNCPI takes product ids
    // and stays empty here; the no-ads purchase in a later test does enter it.
    EXPECT_TRUE(record->CPTI.contains(store->Charges()[0].transactionId));
    EXPECT_TRUE(record->PNCPI.empty()) << "a consumable is not remembered";
    EXPECT_EQ(1u, server.Payments().Processed().size());
    EXPECT_FALSE(manager->Service()->PendingTopUpOption());
    ASSERT_EQ(1u, successes.size());
    EXPECT_EQ("topup-coins-medium", successes[0]->TopUpOptionID);
    EXPECT_FALSE(successes[0]->IsPurchasedOnStart);
    ASSERT_EQ(2u, pushed.size());
    EXPECT_EQ("IAPSuccessPopup", pushed[1].name);
    const auto shown = std::dynamic_pointer_cast<DepositSuccessPopupDTO>(pushed[1].dto);
    ASSERT_TRUE(shown);
    // This compares pointers, so the popup must carry the same option object, not an equal copy.
    EXPECT_EQ(medium, shown->TopUpOption);
    EXPECT_EQ(std::vector<int>{loading->UniqueID()}, closed);
    EXPECT_EQ(-1, manager->PaymentProcessingPopupID());
    EXPECT_EQ((std::vector<std::string>{"AnalyticsEvent.Shop.Cash_product_clicked",
                                        "AnalyticsEvent.Shop.Deposit_Completed"}),
              AnalyticsNames());
    const auto& completed = analytics.back().second;
    // The properties are read by position below, so inserting or reordering one in the event
    // breaks these checks. Index 2 holds the 2500 coins, index 3 their currency and index 4 the
    // store's product id, which differs from the option id.
    ASSERT_EQ(7u, completed.size());
    EXPECT_EQ("Amount", completed[1].PropertyName);
    EXPECT_EQ("Bonus=2500",
              completed[2].PropertyName + "=" +
                  VIDazedize::Managers::Analytics::PropertyValueText(completed[2].PropertyValue));
    EXPECT_EQ("PlayMoneyCoins",
              VIDazedize::Managers::Analytics::PropertyValueText(completed[3].PropertyValue));
    EXPECT_EQ("zib.coins.medium",
              VIDazedize::Managers::Analytics::PropertyValueText(completed[4].PropertyValue));
}

TEST_F(InAppPurchaseManagerTest, ACancelShowsNothingAndADeclineShowsTheReason) {
    StartAndWaitForTheStore();
    store->ScriptPurchase({LocalStore::Outcome::Fail, StorePurchaseFailureReason::UserCancelled, "", ""});
    Buy(OptionWithId("topup-coins-small"));
    EXPECT_EQ(std::vector<std::string>{"<none>"}, failures);
    EXPECT_EQ(1u, pushed.size()) << "only the processing popup";
    EXPECT_EQ("AnalyticsEvent.Shop.Deposit_Canceled", analytics.back().first);

    store->ScriptPurchase({LocalStore::Outcome::Fail, StorePurchaseFailureReason::PaymentDeclined, "", ""});
    Buy(OptionWithId("topup-coins-small"));
    // The count runs across both purchases: one processing popup for the cancel, a second for the
    // decline, then the error popup at index 2.
    ASSERT_EQ(3u, pushed.size());
    EXPECT_EQ("ModalPopup", pushed[2].name);
    const auto error = std::dynamic_pointer_cast<ModalPopupDTO>(pushed[2].dto);
    ASSERT_TRUE(error);
    EXPECT_EQ("Purchase error", error->Title);
    EXPECT_EQ("Your purchase could not be completed. Payment declined.\nError code: 00001", error->Message);
    EXPECT_EQ(100, error->Priority);
    EXPECT_EQ("Payment declined.", failures.back());
    EXPECT_EQ("AnalyticsEvent.Shop.Deposit_Failed", analytics.back().first);
    EXPECT_TRUE(coins.empty());
    EXPECT_TRUE(store->Charges().empty());

    // A refused option (not a store one) still ends in one report, so the popup closes.
    auto exchange = OptionWithId("exchange-tickets-minor");
    exchange->TopUpProvider = VIDazedize::Payments::TopUpProvider::TalvirGames;
    Buy(exchange);
    const auto refused = std::dynamic_pointer_cast<ModalPopupDTO>(pushed.back().dto);
    ASSERT_TRUE(refused);
    // With no reason to insert, its place in the message stays empty, which leaves the space
    // before the line break.
    EXPECT_EQ("Your purchase could not be completed. \nError code: 00001", refused->Message);
    // One processing popup is closed for each of the three attempts: the cancel, the decline and
    // the refusal.
    EXPECT_EQ(3u, closed.size());
}

TEST_F(InAppPurchaseManagerTest, AFailedSaveLeavesThePurchaseAtTheStoreAndItIsNotCreditedTwice) {
    StartAndWaitForTheStore();
    creditSaveWorks = false;
    // The credit is applied to the coins and the record before the save is attempted. When the
    // save fails, the 500 coins and the zib.noads entry are therefore already there, and only the
    // confirmation at the store is held back.
    Buy(OptionWithId("topup-no-ads"));
    EXPECT_EQ("Pending Error", failures.back());
    ASSERT_EQ(1u, store->Pending().size()) << "not finished at the store";
    EXPECT_TRUE(manager->Service()->PendingTopUpOption()) << "the option stays remembered";
    EXPECT_EQ(Decimal(500), coins[CurrencyType::PlayMoneyCoins]);
    EXPECT_TRUE(record->PNCPI.contains("zib.noads"));

    // The next start: the credit reached the record (saved with it later), so the redelivery is only
    // confirmed.
    creditSaveWorks = true;
    // Plays a restart of the game: the manager, the listener and the store are replaced, while the
    // record, the coins and the backend keep their state. The second start can thus find the
    // credit made by the first.
    manager->Dispose();
    manager.reset();
    InAppDetailedStoreListener::ResetForTests();
    NewStore();
    StartAndWaitForTheStore();
    ASSERT_TRUE(Pump([this] { return store->Pending().empty(); })) << Log().Dump();
    // A second credit would show as 1000 here.
    EXPECT_EQ(Decimal(500), coins[CurrencyType::PlayMoneyCoins]) << "credited once";
    EXPECT_EQ(1u, server.Payments().Processed().size());
    EXPECT_FALSE(manager->Service()->PendingTopUpOption());
}

TEST_F(InAppPurchaseManagerTest, APurchaseLeftByAnEarlierRunIsValidatedAndCreditedAtTheNextStart) {
    StartAndWaitForTheStore();
    // The game ends between the store's charge and the validation.
    server.ForceStatus(Backend::PaymentRoutes::ValidatePurchase, 400);
    // The store charges, but the 400 fails the validation, so nothing is credited and the charge
    // stays unfinished at the store.
    Buy(OptionWithId("topup-coins-small"));
    EXPECT_EQ("Internet connection error.", failures.back());
    EXPECT_TRUE(coins.empty());
    // The forced 400 has to go before the restart, or the redelivered purchase would be turned
    // down again.
    server.ResetHooks();
    manager->Dispose();
    manager.reset();
    InAppDetailedStoreListener::ResetForTests();
    NewStore();
    StartAndWaitForTheStore();
    ASSERT_TRUE(Pump([this] { return !successes.empty(); })) << Log().Dump();
    // This flag separates a purchase settled from an earlier run from one the player has just
    // made, for which the coin pack test expects false.
    EXPECT_TRUE(successes[0]->IsPurchasedOnStart);
    EXPECT_EQ(Decimal(1000), coins[CurrencyType::PlayMoneyCoins]);
    EXPECT_TRUE(store->Pending().empty());
    EXPECT_FALSE(manager->Service()->PendingTopUpOption());
}

TEST_F(InAppPurchaseManagerTest, ValidationAcceptsA2xxAndTheDuplicateAnswerOnlyWithoutRetrying) {
    StartAndWaitForTheStore();
    const auto option = OptionWithId("topup-coins-small");
    // A charge that did not begin with a Buy is settled first, so that the backend already knows
    // its transaction when the test validates it again.
    store->DeliverOutsidePurchase("zib.coins.small");
    // The delivery is settled through the service; its receipt is the store's.
    ASSERT_TRUE(Pump([this] { return !successes.empty(); })) << Log().Dump();
    const auto charge = store->Charges().at(0);
    // The receipt is built from the charge's own text so that it names the transaction already
    // processed. The duplicate answer depends on that match.
    auto receipt = std::make_shared<VIDazedize::Payments::NativePurchaseReceipt>(
        VIDazedize::Payments::NativePurchaseReceipt::FromReceiptText(charge.receipt));
    receipt->ProductID = charge.productId;
    // Returns true only when the task ends without an error. A task that never ends fails the
    // expectation inside and also gives false.
    const auto validate = [&] {
        auto task = manager->Service()->ValidatePurchaseReceipt(option, receipt);
        EXPECT_TRUE(Pump([&] { return task.IsCompleted(); }));
        return task.IsCompletedSuccessfully();
    };
    // Processed before: 409 with the duplicate text counts as validated, and is not sent again.
    const int before = server.Payments().ValidationCount(charge.transactionId);
    EXPECT_TRUE(validate());
    // The delivery has already been validated, so only the difference counts: one more request
    // means the duplicate answer was accepted at the first send.
    EXPECT_EQ(1, server.Payments().ValidationCount(charge.transactionId) - before) << "no retry";
    // Another code fails the validation.
    server.ForceStatus(Backend::PaymentRoutes::ValidatePurchase, 400);
    EXPECT_FALSE(validate());
    EXPECT_TRUE(Log().Contains(LogType::Error,
                               "ValidatePurchaseReceipt. An error occured on send validation request."));
    server.ResetHooks();
    EXPECT_EQ(1u, server.Payments().Processed().size());
    EXPECT_EQ(Decimal(1000), coins[CurrencyType::PlayMoneyCoins]);
}

TEST_F(InAppPurchaseManagerTest, AFailedValidationIsRetriedThenHeldForTheRetryPopupAndSentAgainOnATap) {
    auto network = std::make_shared<NetworkManager>();
    network->StartInitializing();
    RunFrames(1);
    ASSERT_TRUE(network->IsInitialized());
    StartAndWaitForTheStore();
    const auto option = OptionWithId("topup-coins-small");
    store->DeliverOutsidePurchase("zib.coins.small");
    ASSERT_TRUE(Pump([this] { return !successes.empty(); })) << Log().Dump();
    const auto charge = store->Charges().at(0);
    auto receipt = std::make_shared<VIDazedize::Payments::NativePurchaseReceipt>(
        VIDazedize::Payments::NativePurchaseReceipt::FromReceiptText(charge.receipt));
    receipt->ProductID = charge.productId;
    const int retries = 3;
    // One send plus three retries makes four requests before the failure is held.
    const int sends = 1 + retries; // the first send and the call's retries

    struct Case {
        const char* what;
        int status; // answered with a short JSON error body, never the duplicate text
    };
    for (const Case& c : {Case{"a 409 without the duplicate text", 409}, Case{"a 5xx", 503}}) {
        SCOPED_TRACE(c.what);
        // Resetting the hooks also restarts the request counts. That is why exactly 4 are expected
        // below although the delivery was validated earlier, and exactly 1 after the later reset.
        server.ResetHooks();
        server.ForceStatus(Backend::PaymentRoutes::ValidatePurchase, c.status);
        const size_t pushedBefore = pushed.size();
        auto task = manager->Service()->ValidatePurchaseReceipt(option, receipt);
        // A held failure leaves the task open, so the wait looks at the network manager rather
        // than at the task.
        ASSERT_TRUE(Pump([&] { return network->HeldFailures() == 1u; })) << Log().Dump();
        EXPECT_EQ(sends, server.RequestCount(Backend::PaymentRoutes::ValidatePurchase));
        EXPECT_FALSE(task.IsCompleted()) << "held, not failed";
        ASSERT_EQ(pushedBefore + 1, pushed.size());
        EXPECT_EQ("ApiErrorWithLoaderPopup", pushed.back().name);

        // A tap while the backend still fails sends it again (the re-send uses one of the renewed
        // retries) and holds it again.
        Bus().Trigger(CoreEvents::Networking::Trigger_ApiRetry);
        // The held count may still read 1 from before the tap, so the wait also asks for 4 + 3 = 7
        // requests.
        ASSERT_TRUE(Pump([&] {
            return network->HeldFailures() == 1u &&
                   server.RequestCount(Backend::PaymentRoutes::ValidatePurchase) >= sends + retries;
        })) << Log().Dump();
        EXPECT_EQ(sends + retries, server.RequestCount(Backend::PaymentRoutes::ValidatePurchase));
        EXPECT_FALSE(task.IsCompleted());

        // Once the backend answers, a tap settles it: the bank knows the transaction, so it is validated.
        server.ResetHooks();
        Bus().Trigger(CoreEvents::Networking::Trigger_ApiRetry);
        ASSERT_TRUE(Pump([&] { return task.IsCompleted(); })) << Log().Dump();
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_EQ(1, server.RequestCount(Backend::PaymentRoutes::ValidatePurchase));
        // The popup closes once its loader has shown for its least time (the engine updates the manager).
        const int popup = network->RetryPopupId();
        AdvanceSeconds(NetworkManager::MinimumRetrySeconds + 0.1);
        ASSERT_TRUE(Pump([&] {
            network->DoUpdate();
            return !network->IsRetryPopupShown();
        }));
        EXPECT_EQ(popup, closed.back());
        EXPECT_EQ(0u, network->HeldFailures());
    }
    EXPECT_EQ(1u, server.Payments().Processed().size());
    EXPECT_EQ(Decimal(1000), coins[CurrencyType::PlayMoneyCoins]) << "validated, never credited again";
    // The network manager belongs to this test and not to the fixture, so it is disposed of here.
    network->Dispose();
}

TEST_F(InAppPurchaseManagerTest, TheRestoreRunsOnceItsPopupShowsAndOnAndroidReportsItsFailure) {
    StartAndWaitForTheStore();
    Bus().Trigger(CoreEvents::Payments::Trigger_RestorePurchases);
    ASSERT_EQ(1u, pushed.size());
    EXPECT_EQ("PaymentProcessingPopup", pushed[0].name);
    const auto loading = std::dynamic_pointer_cast<LoadingPopupDTO>(pushed[0].dto);
    ASSERT_TRUE(loading);
    EXPECT_EQ("RestoringPurchases", loading->ContextId);
    EXPECT_EQ("Processing Payment", loading->Message);
    EXPECT_TRUE(closed.empty()) << "nothing runs before the popup shows";

    // A second ask while the popup is open restores at once, without a second popup.
    Bus().Trigger(CoreEvents::Payments::Trigger_RestorePurchases);
    RunFrames(2);
    // Two pushes, not three: the second request reused the open popup, and the other push is the
    // error.
    ASSERT_EQ(2u, pushed.size());
    EXPECT_EQ("ModalPopup", pushed[1].name);
    const auto error = std::dynamic_pointer_cast<ModalPopupDTO>(pushed[1].dto);
    ASSERT_TRUE(error);
    EXPECT_EQ("Restore Purchases", error->Title);
    EXPECT_EQ("An error occurred when attempting to restore purchases.", error->Message);
    EXPECT_EQ(std::vector<int>{loading->UniqueID()}, closed);
    EXPECT_EQ(-1, manager->Service()->RestorePurchaseProcessingPopupID());

    // Once closed, the next restore waits for its popup again.
    Bus().Trigger(CoreEvents::Payments::Trigger_RestorePurchases);
    ASSERT_EQ(3u, pushed.size());
    const auto again = std::dynamic_pointer_cast<LoadingPopupDTO>(pushed[2].dto);
    ASSERT_TRUE(again && again->PopupShown);
    // Calling the popup's callback stands in for the screen reporting that it is visible, which is
    // what releases the waiting restore.
    again->PopupShown();
    RunFrames(2);
    // The second round adds its own processing popup and error popup, 2 + 2 = 4, and closes one
    // more.
    EXPECT_EQ(4u, pushed.size());
    EXPECT_EQ(2u, closed.size());
}
