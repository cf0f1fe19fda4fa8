/*
 * Runs whole purchases through the manager, the store, the bank and the saved record, and breaks
 * them off at chosen points: a refused validation, a failed save, a restart. What survives a
 * restart is the store's ledger, the bank's books and the record, and the tests check that these
 * are enough to credit each charge once and to deliver each unlocked feature. Three fields of the
 * record matter most: CPTI holds the credited transactions, SPTI those sent to the bank, and OFU
 * the features still owed. Tests with several cases call SetUp and TearDown themselves between
 * them.
 */
#include "Core/Managers/Payments/InAppPurchaseManagerFixture.h"

#include "Core/Managers/LocalSession/OwedFeatureUnlock.h"
#include "Platform/Runtime/TimeSpan.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace PaymentsTests;
using VIDazedize::Managers::LocalSession::OwedFeatureUnlock;

namespace {

// Purchases carried per transaction: every charge credited once whatever the order of charges, failures
// and restarts, each start ending in its own report, and the features a purchase unlocks kept owed until
// saved. The ad manager's part (saving an ad removal in the record) is played here when `adsSaveAt` says.
class InAppPurchaseFlowsTest : public InAppPurchaseManagerTest {
protected:
    // Each case of a table meets a new store, a new bank and nothing heard before.
    void SetUp() override {
        // The folder belongs to the fixture object and outlives a SetUp and TearDown pair within
        // one test. The old books have to go before the base SetUp opens a store and a bank on the
        // same paths, or the next case would start with the charges of the last.
        std::filesystem::remove(folder.File("store/ledger.json"));
        std::filesystem::remove(folder.File("bank.json"));
        coins.clear();
        pushed.clear();
        closed.clear();
        analytics.clear();
        successes.clear();
        failures.clear();
        pendingAtSave.clear();
        saveWorks = creditSaveWorks = adsSaveAtOnce = true;
        // Goes with the new, empty record the base SetUp creates. A count left over from the
        // previous case would make the first save look like a credit.
        savedCredits = 0;
        unlocks.clear();
        heldRemovals.clear();
        InAppPurchaseManagerTest::SetUp();
        Answer(CoreEvents::Time::Request_NetworkTime, [this] { return Value(now); });
        Listen(CoreEvents::Payments::TopUp::Trigger_FeatureUnlocked, [this](const ArgsPtr& args) {
            const auto feature = Extensions::GetNextArg<std::string>(args);
            const auto value = Extensions::GetNextArgAndDispose<std::string>(args);
            unlocks.push_back(feature);
            // Either the record gets the removal at once, or it is put aside so that a test can
            // apply it later or drop it as lost.
            if (adsSaveAtOnce) {
                SaveRemoval(feature, value);
            } else {
                heldRemovals.emplace_back(feature, value);
            }
        });
    }

    // As the ad manager saves a removal: for good, or for some days from now, never to an earlier end.
    void SaveRemoval(const std::string& feature, const std::string& value) {
        // Read before the flag is set. Otherwise the end date of a record without any removal
        // would be taken for a running one below and could block the new end.
        const bool wasBlocked = record->BNRAFU;
        record->BNRAFU = true;
        if (feature == "NoForcedAds") {
            record->RAAD = DateTime::MaxValue;
            return;
        }
        // One feature has its length in its name, the other carries it in the value: "7" gives an
        // end seven days from now, and an empty value counts as 0 days.
        const int days = feature == "NoForcedAds5Days" ? 5 : std::stoi(value.empty() ? "0" : value);
        const auto end = now + TimeSpan::FromDays(days);
        // Only a later end replaces a running one. With 2 days left, a removal of 7 days moves the
        // end to day 7; with a removal for good the end stays at DateTime::MaxValue.
        if (!(wasBlocked && record->RAAD > end)) {
            record->RAAD = end;
        }
    }
    void ApplyHeldRemovals() {
        for (const auto& [feature, value] : heldRemovals) {
            SaveRemoval(feature, value);
        }
        heldRemovals.clear();
    }

    Decimal Coins() { return coins[CurrencyType::PlayMoneyCoins]; }

    DateTime now = DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc);
    bool adsSaveAtOnce = true;
    std::vector<std::pair<std::string, std::string>> heldRemovals;
    std::vector<std::string> unlocks;
};

} // namespace

TEST_F(InAppPurchaseFlowsTest, EveryChargeOfAPackIsCreditedOnceWhateverTheOrderOfFailuresAndRestarts) {
    struct Case {
        const char* what;
        std::function<void()> run;
        // How many transactions the bank has processed by the end. It is lower than the number of
        // charges when the record already shows one as credited, because that one is finished
        // without asking the bank.
        size_t processedByTheBank;
    };
    const std::vector<Case> cases = {
        {"the first buy fails validation, the player buys the pack again",
         [this] {
             StartAndWaitForTheStore();
             // The refused validation leaves charge 0 paid but not credited. The second buy of the
             // same pack creates charge 1, which must be credited and confirmed under its own id.
             // Charge 0 then waits at the store until StartAgain has it delivered and validated.
             server.ForceStatus(Backend::PaymentRoutes::ValidatePurchase, 400);
             Buy(OptionWithId("topup-coins-small"));
             EXPECT_EQ("Internet connection error.", failures.back());
             server.ResetHooks();
             Buy(OptionWithId("topup-coins-small"));
             ASSERT_EQ(1u, successes.size()) << Log().Dump();
             // The credited charge was finished, not the older one that was never credited.
             ASSERT_EQ(1u, store->Pending().size());
             EXPECT_EQ(store->Charges()[0].transactionId, store->Pending()[0].transactionId);
             StartAgain();
         },
         2},
        {"two pending charges of one pack at start-up",
         [this] {
             // Charged while the game was away: the store delivers both at the next start.
             store->DeliverOutsidePurchase("zib.coins.small");
             store->DeliverOutsidePurchase("zib.coins.small");
             ASSERT_EQ(2u, store->Pending().size());
             StartAndWaitForTheStore();
         },
         2},
        {"two pending charges, the first delivered again after a crash before its confirmation",
         [this] {
             store->DeliverOutsidePurchase("zib.coins.small");
             store->DeliverOutsidePurchase("zib.coins.small");
             // Plays a crash after the credit was saved but before the store was told: the
             // transaction is in the record and the coins are there, yet the store still delivers
             // it. It must be confirmed without a second credit.
             record->CPTI.insert(store->Charges()[0].transactionId);
             coins[CurrencyType::PlayMoneyCoins] = Decimal(1000); // what that credit raised
             StartAndWaitForTheStore();
         },
         1},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        // The test framework has already run SetUp for the first case and will run TearDown for
        // the last, so the loop calls only the ones in between and every SetUp keeps its own
        // TearDown.
        if (i > 0) {
            SetUp();
        }
        cases[i].run();
        ASSERT_TRUE(Pump([this] { return store->Pending().empty(); })) << Log().Dump();
        RunFrames(3);
        // Two charges of 1000 coins make 2000 in every case. In the last one 1000 were put there
        // by hand, so crediting the repeated charge again would show as 3000.
        EXPECT_EQ(Decimal(1000 * static_cast<int>(store->Charges().size())), Coins());
        EXPECT_EQ(2u, store->Charges().size());
        EXPECT_EQ(2u, record->CPTI.size());
        EXPECT_EQ(cases[i].processedByTheBank, server.Payments().Processed().size());
        EXPECT_FALSE(Log().Contains(LogType::Error, "Aborted")) << "one validation aborted another";
        EXPECT_FALSE(manager->Service()->PendingTopUpOption());
        if (i + 1 < cases.size()) {
            TearDown();
        }
    }
}

TEST_F(InAppPurchaseFlowsTest, TwoStartsInOneFrameEachEndInTheirOwnReport) {
    StartAndWaitForTheStore();
    // Both starts are triggered before any time passes, so they go through the service's pause
    // together and meet at the store.
    Bus().Trigger(CoreEvents::Payments::TopUp::Trigger_StartMakingTopUp, OptionWithId("topup-coins-small"));
    Bus().Trigger(CoreEvents::Payments::TopUp::Trigger_StartMakingTopUp, OptionWithId("topup-coins-medium"));
    AdvanceSeconds(2.1);
    ASSERT_TRUE(Pump([this] { return successes.size() + failures.size() == 2; })) << Log().Dump();
    RunFrames(5);

    // One purchase at a time at the store: the second is refused before anything is charged.
    ASSERT_EQ(1u, store->Charges().size());
    EXPECT_TRUE(store->Pending().empty());
    EXPECT_EQ(Decimal(1000), Coins());
    ASSERT_EQ(1u, successes.size());
    EXPECT_EQ("topup-coins-small", successes[0]->TopUpOptionID);
    EXPECT_EQ(std::vector<std::string>{"Another purchase is already in progress."}, failures);
    std::vector<std::string> names;
    for (const auto& push : pushed) {
        names.push_back(push.name);
    }
    // One processing popup serves both starts. The refusal is shown before the success, because
    // the second start ends at once while the first still waits for the store and the bank.
    EXPECT_EQ((std::vector<std::string>{"PaymentProcessingPopup", "ModalPopup", "IAPSuccessPopup"}), names);
    const auto refused = std::dynamic_pointer_cast<ModalPopupDTO>(pushed[1].dto);
    ASSERT_TRUE(refused);
    EXPECT_EQ(
        "Your purchase could not be completed. Another purchase is already in progress.\nError code: 00001",
        refused->Message);
    // The processing popup stays until the last start has ended, and goes once.
    ASSERT_EQ(1u, closed.size());
    EXPECT_EQ(std::dynamic_pointer_cast<LoadingPopupDTO>(pushed[0].dto)->UniqueID(), closed[0]);
    EXPECT_EQ(-1, manager->PaymentProcessingPopupID());
}

TEST_F(InAppPurchaseFlowsTest, AnAdRemovalIsPartOfTheCreditAndSentAgainAtEachStartUntilSaved) {
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"the credit's save fails: the store delivers it again at the next start",
         [this] {
             StartAndWaitForTheStore();
             // Only saves that carry a new credit fail, so the start itself still works. The
             // purchase ends as pending, stays unconfirmed at the store and is credited after the
             // restart.
             creditSaveWorks = false;
             Buy(OptionWithId("topup-no-ads"));
             EXPECT_EQ("Pending Error", failures.back());
             EXPECT_TRUE(unlocks.empty()) << "not sent before the credit is on disk";
             creditSaveWorks = true;
             StartAgain();
         }},
        {"a kill between the credit's save and the removal's",
         [this] {
             StartAndWaitForTheStore();
             adsSaveAtOnce = false; // the removal never reached the record before the kill
             Buy(OptionWithId("topup-no-ads"));
             ASSERT_EQ(1u, successes.size());
             EXPECT_EQ(1u, record->OFU.size()) << "owed until saved";
             // The removal held here is lost, as it would be with the process. The record object
             // lives on through StartAgain, so its OFU entry is what makes the manager send the
             // feature again.
             heldRemovals.clear();
             adsSaveAtOnce = true;
             StartAgain();
         }},
        {"the ad manager saves the removal only once it has read its own",
         [this] {
             // Here nothing restarts: the entry stays owed for as long as the record does not show
             // the removal, and is cleared once ApplyHeldRemovals has written it.
             adsSaveAtOnce = false;
             StartAndWaitForTheStore();
             Buy(OptionWithId("topup-no-ads"));
             RunFrames(3);
             EXPECT_EQ(1u, record->OFU.size());
             ApplyHeldRemovals();
             RunFrames(2);
         }},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        if (i > 0) {
            SetUp();
        }
        cases[i].run();
        // The engine updates the manager each frame.
        ASSERT_TRUE(Pump([this] {
            manager->DoUpdate();
            return store->Pending().empty() && record->OFU.empty();
        })) << Log().Dump();
        EXPECT_TRUE(record->BNRAFU);
        EXPECT_EQ(DateTime::MaxValue, record->RAAD);
        EXPECT_EQ(Decimal(500), Coins()) << "credited once";
        // The feature may be sent more than once, as in the case with the kill, where it goes out
        // at the purchase and again after the restart. Only the coins must not be repeated.
        EXPECT_FALSE(unlocks.empty());
        if (i + 1 < cases.size()) {
            TearDown();
        }
    }
}

TEST_F(InAppPurchaseFlowsTest, AtStartOnlyTheOwedFeaturesNotYetSavedAreSent) {
    // The credit lies one day back, so an end counted from the credit differs from one counted
    // from now, and the table can tell them apart.
    const DateTime credited = now - TimeSpan::FromDays(1);
    struct Case {
        const char* what;
        OwedFeatureUnlock owed;
        bool blocked;
        DateTime end;
        bool sent;
    };
    // A feature counts as saved when the record is blocked and its end reaches the credit time
    // plus the length. Five days from the credit is 4 days from now, and the record has just that.
    // Seven days would be 6 from now, while the older removal ends in 1, so it is sent. With the
    // blocked flag off the end date means nothing, even at DateTime::MaxValue.
    const std::vector<Case> cases = {
        {"a removal for good not saved",
         {"T1", "NoForcedAds", "", credited},
         false,
         DateTime::MaxValue,
         true},
        {"a removal for good saved", {"T1", "NoForcedAds", "", credited}, true, DateTime::MaxValue, false},
        {"a timed removal saved",
         {"T1", "NoForcedAds5Days", "", credited},
         true,
         credited + TimeSpan::FromDays(5),
         false},
        {"a timed removal under an older, shorter one",
         {"T1", "NoForcedAdsXDays", "7", credited},
         true,
         credited + TimeSpan::FromDays(2),
         true},
        {"a timed removal a removal for good covers",
         {"T1", "NoForcedAdsXDays", "7", credited},
         true,
         DateTime::MaxValue,
         false},
        {"a feature nobody keeps", {"T1", "SomethingElse", "x", credited}, false, DateTime::MaxValue, true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        if (i > 0) {
            SetUp();
        }
        // The record has to be filled before the start, since that is when the manager goes
        // through what is owed.
        record->OFU = {cases[i].owed};
        record->BNRAFU = cases[i].blocked;
        record->RAAD = cases[i].end;
        const auto endBefore = record->RAAD;
        StartAndWaitForTheStore();
        EXPECT_EQ(cases[i].sent, !unlocks.empty());
        EXPECT_TRUE(record->OFU.empty()) << "saved now, or kept by nobody";
        // Sending a saved removal again would lengthen it: the 5-day one ends 4 days from now, and
        // SaveRemoval would move it to 5 days from now, giving a free day at each start.
        if (!cases[i].sent) {
            EXPECT_EQ(endBefore, record->RAAD) << "a saved removal's end is left as it was";
        }
        if (i + 1 < cases.size()) {
            TearDown();
        }
    }
}

TEST_F(InAppPurchaseFlowsTest, TheBanksAlreadyProcessedCountsOnlyForATransactionThisInstallSentBefore) {
    StartAndWaitForTheStore();
    store->DeliverOutsidePurchase("zib.coins.small");
    ASSERT_TRUE(Pump([this] { return !successes.empty(); })) << Log().Dump();
    const auto charge = store->Charges().at(0);
    EXPECT_TRUE(record->SPTI.contains(charge.transactionId)) << "recorded as sent";
    // Rebuilds the receipt from the store's own charge, so that the same transaction can be sent
    // to the bank again outside the normal flow.
    auto receipt = std::make_shared<VIDazedize::Payments::NativePurchaseReceipt>(
        VIDazedize::Payments::NativePurchaseReceipt::FromReceiptText(charge.receipt));
    receipt->ProductID = charge.productId;
    // Sends the receipt and tells whether the service accepted it. Each call may write the
    // transaction into SPTI, which is why the steps below clear that set first when they need a
    // first sending.
    const auto validate = [&] {
        auto task = manager->Service()->ValidatePurchaseReceipt(OptionWithId("topup-coins-small"), receipt);
        EXPECT_TRUE(Pump([&] { return task.IsCompleted(); }));
        return task.IsCompletedSuccessfully();
    };
    // Sent before (a crash after the bank processed it, say): its "already processed" is the bank's word
    // on this install's own transaction.
    EXPECT_TRUE(validate());
    // The same answer to a first sending: the bank processed it for someone else's request.
    record->SPTI.clear();
    EXPECT_FALSE(validate());
    EXPECT_TRUE(Log().Contains(LogType::Error, "for a transaction this install never sent"));
    EXPECT_TRUE(record->SPTI.contains(charge.transactionId));
    // Not recorded as sent, not sent at all.
    record->SPTI.clear();
    // The id must be on disk before the request leaves. Otherwise a crash after the bank's work
    // would leave a transaction that this install could not recognise as its own. When the save
    // fails the request is not sent, so the bank's count stays the same.
    saveWorks = false;
    const int sent = server.Payments().ValidationCount(charge.transactionId);
    EXPECT_FALSE(validate());
    EXPECT_EQ(sent, server.Payments().ValidationCount(charge.transactionId));
    // Still the 1000 from the delivery: validating a receipt does not credit anything by itself.
    EXPECT_EQ(Decimal(1000), Coins());
}
