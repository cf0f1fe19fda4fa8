/*
 * Drives the store listener against a local store whose answers each test scripts: buys, late or
 * outside deliveries, failed starts and failed fetches. A purchase can come back on two paths, as
 * the result of the buy that waits for it or through the callback given at initialisation, and the
 * tests pin down which one is used when. On both paths the charge stays pending at the store until
 * it is confirmed. The listener also keeps static state that outlives its instances, so the
 * fixture resets it before and after each test.
 */
#include "Core/Managers/Payments/TopUpService/InAppDetailedStoreListener.h"
#include "Core/CoreTestFixture.h"
#include "Core/Managers/LifecycleEvents/LifecycleEventRaiser.h"
#include "Core/Managers/Payments/TopUpService/PurchaseFailedException.h"
#include "Platform/Sdk/Store.h"
#include "Platform/Storage/Files.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace Platform;
using namespace VIDazedize::Payments;
using VIDazedize::Managers::LifecycleEvents::LifecycleEventRaiser;

namespace {

using Receipt = std::shared_ptr<NativePurchaseReceipt>;

class InAppDetailedStoreListenerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        LifecycleEventRaiser::ResetForTests();
        LifecycleEventRaiser::StaticInitializeBeforeSceneLoad();
        raiser = LifecycleEventRaiser::Instance();
        RunFrames(1);
        // The initialised flag and the fetch count are static, so a new listener alone would still
        // see what the previous test left behind.
        InAppDetailedStoreListener::ResetForTests();
        store = std::make_shared<LocalStore>(folder.File("store/ledger.json"));
        Store::SetCurrent(store);
        listener = std::make_shared<InAppDetailedStoreListener>();
    }

    void TearDown() override {
        InAppDetailedStoreListener::ResetForTests();
        Store::ResetForTests();
        raiser.reset();
        CoreTestFixture::TearDown();
        LifecycleEventRaiser::ResetForTests();
    }

    // Starts the listener with two products known from the start and a second list that is fetched
    // afterwards. The processed set holds product ids, not transaction ids. Receipts that no buy
    // is waiting for end up in delivered, in the order they arrive.
    void Initialize(std::set<std::string> processed = {}) {
        auto init =
            listener->Initialize(std::vector<LocalNativeProduct>{{"zib.coins.small", ProductType::Consumable},
                                                                 {"zib.noads", ProductType::NonConsumable}},
                                 std::vector<LocalNativeProduct>{{"zib.coins.large", ProductType::Consumable},
                                                                 {"", ProductType::Consumable}},
                                 processed, [this](Receipt receipt) { delivered.push_back(receipt); });
        ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 50));
        ASSERT_TRUE(init.IsCompletedSuccessfully());
        ASSERT_TRUE(InAppDetailedStoreListener::IsInitialized());
    }

    // Gives the message of a failed task, and an empty string for one that succeeded, because
    // Result() throws the failure again. The task has to be completed before this is called, as
    // the tests make sure.
    template <class T>
    static std::string FailureOf(const Task<T>& task) {
        try {
            (void)task.Result();
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }

    TestSupport::TempDataFolder folder;
    std::shared_ptr<LifecycleEventRaiser> raiser;
    std::shared_ptr<LocalStore> store;
    std::shared_ptr<InAppDetailedStoreListener> listener;
    std::vector<Receipt> delivered;
};

} // namespace

TEST_F(InAppDetailedStoreListenerTest, ABuyReturnsTheReceiptWhileTheStoreKeepsItPendingUntilConfirmed) {
    Initialize();
    // The large pack is only in the second list, so Initialize can return before the store knows
    // it and the test has to wait for it separately.
    EXPECT_TRUE(RunUntil([&] { return store->WithId("zib.coins.large").has_value(); }, 20))
        << "fetched after start";
    EXPECT_EQ("$4.99", listener->TryGetLocalizedPrice("zib.coins.small"));
    EXPECT_EQ("", listener->TryGetLocalizedPrice("unknown"));

    auto buy = listener->BuyProduct("zib.coins.small", 20);
    ASSERT_TRUE(RunUntil([&] { return buy.IsCompleted(); }, 50));
    ASSERT_TRUE(buy.IsCompletedSuccessfully()) << FailureOf(buy);
    const auto receipt = buy.Result();
    EXPECT_EQ("zib.coins.small", receipt->ProductID);
    EXPECT_EQ(AppStore::GooglePlay, receipt->Store);
    EXPECT_FALSE(receipt->TransactionID.empty());
    // A finished buy leaves its charge pending. Only the confirmation takes the count from 1 to 0,
    // so a game that stops in between does not lose the purchase.
    EXPECT_EQ(1u, store->Pending().size());
    listener->ConfirmPendingPurchase(receipt);
    EXPECT_TRUE(store->Pending().empty());
    // The receipt went to the waiting buy, and must not come through the callback as well, or the
    // same charge would be handled twice.
    EXPECT_TRUE(delivered.empty());
}

TEST_F(InAppDetailedStoreListenerTest, ACatalogueMissSaysTrueAndBuysNothing) {
    Initialize();
    auto buy = listener->BuyProduct("zib.unknown", 20);
    // No frame runs before this check: an unknown id is refused inside the call, and the empty
    // list of charges shows that the store took nothing.
    ASSERT_TRUE(buy.IsCompleted());
    const std::string failure = FailureOf(buy);
    EXPECT_NE(std::string::npos,
              failure.find("BuyProduct: FAIL! Product id: zib.unknown. Not purchasing product, "
                           "either is not found in catalogue (True)"))
        << failure;
    EXPECT_TRUE(store->Charges().empty());
}

TEST_F(InAppDetailedStoreListenerTest, AStoreFailureCarriesItsReason) {
    Initialize();
    store->ScriptPurchase({LocalStore::Outcome::Fail, StorePurchaseFailureReason::PaymentDeclined, "", ""});
    auto buy = listener->BuyProduct("zib.coins.small", 20);
    ASSERT_TRUE(RunUntil([&] { return buy.IsCompleted(); }, 50));
    try {
        (void)buy.Result();
        ADD_FAILURE() << "the buy succeeded";
    } catch (const PurchaseFailedException& e) {
        // The store's reason has to survive the trip through the task as a typed exception, since
        // both the code and the text shown to the player come from it.
        EXPECT_EQ(PurchaseFailedException::PurchaseFailureReason::PaymentDeclined, e.FailureReason());
        EXPECT_EQ("Payment declined.", e.GetVisiblePurchaseFailureReason());
    }
}

TEST_F(InAppDetailedStoreListenerTest, ATimedOutPurchaseAnsweredLaterGoesToTheDeliveryPath) {
    Initialize();
    // The store keeps this purchase unanswered, so the buy can end only through its own limit of 5
    // seconds. Moving time on by 5.5 passes that limit.
    store->ScriptPurchase({LocalStore::Outcome::NoAnswer, {}, "", ""});
    auto buy = listener->BuyProduct("zib.coins.small", 5);
    AdvanceSeconds(5.5);
    ASSERT_TRUE(RunUntil([&] { return buy.IsCompleted(); }, 50));
    EXPECT_EQ("The operation has timed out.", FailureOf(buy));
    // The answer comes when no buy is waiting any more. It must not be dropped, since the player
    // has been charged, so it takes the callback path instead.
    store->AnswerHeldPurchase();
    ASSERT_TRUE(RunUntil([&] { return delivered.size() == 1; }, 50));
    EXPECT_EQ("zib.coins.small", delivered[0]->ProductID);
    EXPECT_EQ(1u, store->Pending().size()) << "it stays pending until the game confirms it";
}

TEST_F(InAppDetailedStoreListenerTest, AnotherProductDeliveredDuringAPurchaseWaitsPendingForItsEnd) {
    Initialize();
    store->ScriptPurchase({LocalStore::Outcome::NoAnswer, {}, "", ""});
    auto buy = listener->BuyProduct("zib.coins.small", 5);
    // This delivery arrives while the buy of another product is still open. It must neither
    // complete that buy, whose product id differs, nor reach the callback yet. It is handed over
    // once the buy has timed out, after 5.5 of its 5 seconds.
    store->DeliverOutsidePurchase("zib.noads");
    RunFrames(5);
    EXPECT_TRUE(delivered.empty()) << "not while the purchase runs";
    EXPECT_FALSE(buy.IsCompleted()) << "the purchase keeps waiting";
    AdvanceSeconds(5.5);
    ASSERT_TRUE(RunUntil([&] { return buy.IsCompleted(); }, 50));
    ASSERT_EQ(1u, delivered.size());
    EXPECT_EQ("zib.noads", delivered[0]->ProductID);
    // Looked up by product id instead of by count, so the check does not depend on what the
    // unanswered purchase left at the store.
    bool pendingNoAds = false;
    for (const auto& charge : store->Pending()) {
        pendingNoAds = pendingNoAds || charge.productId == "zib.noads";
    }
    EXPECT_TRUE(pendingNoAds) << "never finished at the store before the game has it";
}

TEST_F(InAppDetailedStoreListenerTest, AnAlreadyProcessedNonConsumableIsFinishedAtOnceAndReachesNoOne) {
    // With the product id in the processed set, the listener finishes the charge at the store by
    // itself: nothing is delivered and nothing stays pending, yet the product still counts as
    // purchased.
    Initialize({"zib.noads"});
    store->DeliverOutsidePurchase("zib.noads");
    RunFrames(5);
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(store->Pending().empty());
    EXPECT_TRUE(listener->HasBeenPurchased("zib.noads"));
    EXPECT_FALSE(listener->HasBeenPurchased("zib.coins.small")) << "a consumable is never 'purchased'";
}

TEST_F(InAppDetailedStoreListenerTest, InitialisationTriesThreeTimesAndFailsWithTheLastReason) {
    // Three scripted failures match the three attempts exactly. A fourth attempt would meet no
    // failure and succeed, so the failed task and the count of 3 together prove the limit.
    store->ScriptInitializeFailures(3, StoreInitializationFailureReason::AppNotKnown, "");
    auto init =
        listener->Initialize(std::vector<LocalNativeProduct>{{"zib.coins.small", ProductType::Consumable}},
                             std::nullopt, std::nullopt, {});
    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 50));
    EXPECT_EQ("InitializeFailedException. Reason: AppNotKnown. FailureMessage: null", FailureOf(init));
    EXPECT_EQ(3, store->InitializeCount());
    EXPECT_FALSE(InAppDetailedStoreListener::IsInitialized());

    // Nothing to sell: no store call at all.
    auto empty = listener->Initialize(
        std::nullopt, std::vector<LocalNativeProduct>{{"", ProductType::Consumable}}, std::nullopt, {});
    EXPECT_TRUE(empty.IsCompletedSuccessfully());
    // Still the three calls of the failed start above: this Initialize completed without adding
    // one.
    EXPECT_EQ(3, store->InitializeCount());
}

TEST_F(InAppDetailedStoreListenerTest, TheFifthFetchStopsAndResetsTheCount) {
    // Ten failures are more than the listener will use. Four fetches reach the store and fail; the
    // fifth call logs the error, sets the count back to 0 and fetches nothing, so the store's own
    // count stays at 4 however many frames follow.
    store->ScriptFetchFailures(10);
    Initialize();
    ASSERT_TRUE(RunUntil([&] { return store->FetchCount() == 4; }, 50));
    RunFrames(5);
    EXPECT_EQ(4, store->FetchCount());
    EXPECT_EQ(0, InAppDetailedStoreListener::FetchingAdditionalProductsCount());
    EXPECT_TRUE(Log().Contains(LogType::Error, "FetchAdditionalProducts called more than 4 times."));
}

TEST_F(InAppDetailedStoreListenerTest, RestoreAnswersFalseOnAndroid) {
    Initialize();
    // The optional tells an answer of false from no answer at all. No frame runs before the check,
    // so the callback has to be called within RestorePurchases.
    std::optional<bool> restored;
    listener->RestorePurchases([&](bool result) { restored = result; });
    EXPECT_EQ(std::optional<bool>(false), restored);
}

// After a restart the first service is gone: the next start's service gets the deliveries, and one that
// comes in between waits, still pending at the store, for it.
TEST_F(InAppDetailedStoreListenerTest, EveryStartBindsDeliveriesToItsOwnServiceAndNoneIsLostBetween) {
    Initialize();
    // Detaching removes the callback but leaves the store connection up, so a delivery can still
    // arrive while nobody is there to take it. It has to wait at the store, unconfirmed.
    listener->DetachProcessPurchaseComplete(); // the first service is disposed
    store->DeliverOutsidePurchase("zib.coins.small");
    RunFrames(5);
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(1u, store->Pending().size());

    std::vector<Receipt> second;
    auto next = std::make_shared<InAppDetailedStoreListener>();
    auto init =
        next->Initialize(std::vector<LocalNativeProduct>{{"zib.coins.small", ProductType::Consumable}},
                         std::nullopt, std::nullopt, [&](Receipt receipt) { second.push_back(receipt); });
    // No frame runs between the call and this check: the second Initialize completes at once and
    // has already passed the held delivery to its own callback.
    ASSERT_TRUE(init.IsCompletedSuccessfully());
    ASSERT_EQ(1u, second.size()) << "the held delivery reaches the live service";
    store->DeliverOutsidePurchase("zib.coins.small");
    ASSERT_TRUE(RunUntil([&] { return second.size() == 2; }, 20));
    EXPECT_TRUE(delivered.empty()) << "never the disposed one's";
    EXPECT_NE(second[0]->TransactionID, second[1]->TransactionID);

    // An old instance's detach leaves the live binding alone.
    listener->DetachProcessPurchaseComplete();
    store->DeliverOutsidePurchase("zib.coins.small");
    ASSERT_TRUE(RunUntil([&] { return second.size() == 3; }, 20));
}

TEST_F(InAppDetailedStoreListenerTest, ABuyWhileAnotherRunsIsRefusedAndEachConfirmationFinishesItsOwnCharge) {
    Initialize();
    auto first = listener->BuyProduct("zib.coins.small", 20);
    // The first buy is still open because no frame has run since it began. The second asks for the
    // same product, so an answer matched by product id could not tell the two apart; it is refused
    // before the store charges anything.
    auto second = listener->BuyProduct("zib.coins.small", 20);
    ASSERT_TRUE(second.IsCompleted()) << "refused at once";
    try {
        (void)second.Result();
        ADD_FAILURE() << "the second buy went ahead";
    } catch (const PurchaseFailedException& e) {
        EXPECT_EQ(PurchaseFailedException::PurchaseFailureReason::ExistingPurchasePending, e.FailureReason());
        EXPECT_EQ("Another purchase is already in progress.", e.GetVisiblePurchaseFailureReason());
    }
    ASSERT_TRUE(RunUntil([&] { return first.IsCompleted(); }, 50));
    ASSERT_TRUE(first.IsCompletedSuccessfully()) << FailureOf(first);
    ASSERT_EQ(1u, store->Charges().size());

    // A second charge of the pack: confirming the first finishes that one only.
    auto again = listener->BuyProduct("zib.coins.small", 20);
    ASSERT_TRUE(RunUntil([&] { return again.IsCompleted(); }, 50));
    ASSERT_EQ(2u, store->Pending().size());
    // Both pending charges are for the same product, so only the transaction id separates them.
    // Matching by product could finish the second charge, which has not been confirmed yet.
    listener->ConfirmPendingPurchase(first.Result());
    ASSERT_EQ(1u, store->Pending().size());
    EXPECT_EQ(again.Result()->TransactionID, store->Pending()[0].transactionId);
    // A copy, so that clearing the id leaves the buy's own receipt intact. Without a transaction
    // id the listener cannot know which charge is meant, so it throws and the pending count stays
    // at 1.
    auto nameless = std::make_shared<NativePurchaseReceipt>(*again.Result());
    nameless->TransactionID.clear();
    EXPECT_THROW(listener->ConfirmPendingPurchase(nameless), std::exception);
    EXPECT_EQ(1u, store->Pending().size());
}
