/*
 * Tests purchases from the local store through to the backend's bank. The store charges a product
 * and delivers it to a listener with a receipt; the tests then post that receipt to the bank,
 * which checks it with the store's receipt key and records the transaction in a ledger file. The
 * store keeps a ledger too, and a purchase stays pending there until it is confirmed or the
 * listener answers Complete. Restarts are played by building a new store, or restarting the
 * backend, over the same files. The remaining tests cover scripted store failures, balances and
 * the top-up list.
 */
#include "../Net/HttpFixture.h"

#include "Platform/Backend/BackendServer.h"
#include "Platform/Backend/PaymentRoutes.h"
#include "Platform/Sdk/Store.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using Platform::HttpClient;
using Platform::LocalStore;
using Platform::StoreProcessingResult;
using Platform::StoreProduct;
using Platform::WebRequest;
using Platform::Backend::BackendServer;
using Platform::Backend::PaymentRoutes;

namespace {

// A listener that answers every delivery as the test says and keeps what it heard.
class RecordingListener : public Platform::StoreListener {
public:
    void OnInitialized() override { ++initialized; }
    void OnInitializeFailed(Platform::StoreInitializationFailureReason reason, const std::string&) override {
        failures.push_back(Platform::StoreInitializationFailureName(reason));
    }
    // The returned answer decides what becomes of the charge: Pending leaves it open until it is
    // confirmed, Complete finishes it at once. The product is copied first, so a test can read its
    // receipt later.
    StoreProcessingResult ProcessPurchase(const StoreProduct& product) override {
        delivered.push_back(product);
        return answer;
    }
    void OnPurchaseFailed(const StoreProduct&,
                          const Platform::StorePurchaseFailureDescription& failure) override {
        failures.push_back(Platform::StorePurchaseFailureName(failure.reason));
    }

    int initialized = 0;
    // One entry for each delivery, repeats included, so the tests can count redeliveries by its
    // size.
    std::vector<StoreProduct> delivered;
    // Holds the names of initialisation and purchase failures alike, in the order they arrive.
    std::vector<std::string> failures;
    // Can be changed in the middle of a test and then applies from the next delivery on. Pending
    // is the default because most tests need the purchase to stay open.
    StoreProcessingResult answer = StoreProcessingResult::Pending;
};

// A running backend and a store on one temporary folder, joined by the store's receipt key. The
// store is created but not initialised here, since some tests first script how its initialisation
// goes.
class BackendPaymentsTest : public NetTests::HttpFixture {
protected:
    void SetUp() override {
        HttpFixture::SetUp();
        backend.Start();
        HttpClient::SetCaBundle(backend.CaBundlePath());
        HttpClient::SetTrustedHosts({"127.0.0.1"});
        token = backend.IssueToken("user-1");
        store = std::make_shared<LocalStore>(folder.File("store/ledger.json"));
        // The bank can check a receipt's signature only with the key the store signs with, so this
        // has to follow the store's creation.
        backend.Payments().SetReceiptKey(store->ReceiptKey());
        backend.Payments().SetLedgerPath(folder.File("bank.json"));
    }

    void TearDown() override {
        // Stopped before the base fixture is torn down, so the server is no longer running while
        // the HTTP side is taken apart.
        backend.Stop();
        HttpFixture::TearDown();
    }

    // Connects a fresh listener on each call, so its counts start again at zero. A test that
    // initialises twice can therefore read a delivery count as belonging to the latest store
    // alone. A failed ASSERT in here leaves only this helper, not the calling test.
    void InitializeStore() {
        listener = std::make_shared<RecordingListener>();
        // The last id is one the store does not sell; the catalogue test expects it to be missing
        // from the list afterwards. "zib.coins.large" is left out on purpose of a later fetch.
        store->Initialize(listener, {{"zib.coins.small", Platform::StoreProductType::Consumable},
                                     {"zib.noads", Platform::StoreProductType::NonConsumable},
                                     {"not.in.catalogue", Platform::StoreProductType::Consumable}});
        ASSERT_TRUE(RunUntil([this] { return listener->initialized > 0; }, 10));
    }

    // Turns a store receipt into the bank's request and sends it with the current token, so
    // changing that member changes the user who asks. The receipt must be JSON, or parse throws.
    // Its Payload is itself JSON held as text, and is passed on as that text.
    std::shared_ptr<WebRequest> Validate(const std::string& settingId, const std::string& receipt,
                                         std::optional<std::string> transaction = std::nullopt) {
        const auto json = nlohmann::json::parse(receipt);
        // The receipt must hold a TransactionID even when another transaction is passed in,
        // because the argument of value_or is evaluated in either case. IsTest is always sent as
        // false, which lets a test see whether the bank believes the client or the receipt.
        nlohmann::json body{
            {"TopUpSettingId", settingId},
            {"TopUpProvider", 1},
            {"ExternalTransactionId", transaction.value_or(json.at("TransactionID").get<std::string>())},
            {"PayloadJson", json.at("Payload")},
            {"Platform", 1},
            {"IsTest", false}};
        auto request = std::make_shared<WebRequest>(
            backend.BaseUrl() + "/dev/bank/internal/process/inAppPurchase", "POST");
        request->SetRawBody(body.dump(), "application/json");
        request->SetRequestHeader("Authorization", "Bearer " + token);
        request->SetTimeout(10);
        return SendAndWait(request, 15);
    }

    TestSupport::TempDataFolder folder;
    BackendServer backend;
    std::string token;
    std::shared_ptr<LocalStore> store;
    std::shared_ptr<RecordingListener> listener;
};

} // namespace

TEST_F(BackendPaymentsTest, TheCatalogueIsTheFixturesWithPricesAndTheRegisteredProductsOnly) {
    InitializeStore();
    const auto coins = store->WithId("zib.coins.small");
    ASSERT_TRUE(coins);
    EXPECT_EQ("$4.99", coins->localizedPriceString);
    EXPECT_FALSE(coins->hasReceipt);
    EXPECT_FALSE(store->WithId("not.in.catalogue")) << "a product the store does not sell is not listed";
    EXPECT_FALSE(store->WithId("zib.coins.large")) << "not registered yet";
    bool fetched = false;
    // Adds a product to a store that is already initialised, with no second Initialize. The lookup
    // above shows it was absent before, so finding it afterwards is due to this call.
    store->FetchAdditionalProducts({{"zib.coins.large", Platform::StoreProductType::Consumable}},
                                   [&] { fetched = true; }, {});
    ASSERT_TRUE(RunUntil([&] { return fetched; }, 10));
    EXPECT_TRUE(store->WithId("zib.coins.large"));
}

TEST_F(BackendPaymentsTest, ATransactionIsProcessedOnceAndTheBankRemembersItAcrossRestarts) {
    InitializeStore();
    store->InitiatePurchase("zib.coins.small");
    ASSERT_TRUE(RunUntil([this] { return !listener->delivered.empty(); }, 10));
    const std::string receipt = listener->delivered[0].receipt;
    ASSERT_EQ(1u, store->Pending().size()) << "answered Pending, the purchase stays unfinished";

    // The same receipt is sent twice. The first request records the transaction and gets 200; the
    // second finds it recorded and gets 409 with the fixed duplicate text.
    auto first = Validate("topup-coins-small", receipt);
    EXPECT_EQ(200, first->responseCode()) << first->text();
    auto again = Validate("topup-coins-small", receipt);
    EXPECT_EQ(409, again->responseCode());
    EXPECT_EQ(PaymentRoutes::DuplicateMessage, again->text());
    const auto processed = backend.Payments().Processed();
    ASSERT_EQ(1u, processed.size());
    EXPECT_EQ("user-1", processed[0].UserId) << "the user is the token's";
    EXPECT_TRUE(processed[0].IsTest) << "the receipt says test, whatever the client claimed";
    // The client's claim is kept beside the receipt's own word and not mixed with it, so a record
    // can show that the two disagreed.
    EXPECT_FALSE(processed[0].ClientIsTest);

    // A new bank over the same ledger file meets the same transaction.
    backend.Stop();
    backend.Start();
    // A restarted backend has a new certificate authority and a new address, so the client's state
    // is cleared and the bundle and trusted host are set again before the next request.
    HttpClient::ResetForTests();
    HttpClient::SetCaBundle(backend.CaBundlePath());
    HttpClient::SetTrustedHosts({"127.0.0.1"});
    token = backend.IssueToken("user-1");
    // Points the bank at the file written before the restart. The 409 below then shows that the
    // processed transaction was kept in that file.
    backend.Payments().SetLedgerPath(folder.File("bank.json"));
    EXPECT_EQ(409, Validate("topup-coins-small", receipt)->responseCode());
}

TEST_F(BackendPaymentsTest, ReceiptsThatDoNotHoldAreRefused) {
    InitializeStore();
    store->InitiatePurchase("zib.coins.small");
    ASSERT_TRUE(RunUntil([this] { return !listener->delivered.empty(); }, 10));
    const std::string receipt = listener->delivered[0].receipt;

    // The receipt is genuine but was issued for the small coins, so it cannot pay for the large
    // top-up.
    EXPECT_EQ(400, Validate("topup-coins-large", receipt)->responseCode()) << "another option's product";
    EXPECT_EQ(400, Validate("topup-coins-small", receipt, std::string("GPA.TEST-999"))->responseCode())
        << "another transaction";
    // The product id lies in JSON inside JSON, so it takes two parses to reach and two dumps to
    // put back. The signature is left as it was.
    auto forged = nlohmann::json::parse(receipt);
    auto payload = nlohmann::json::parse(forged["Payload"].get<std::string>());
    payload["ProductId"] = "zib.coins.large";
    forged["Payload"] = payload.dump();
    // The top-up asked for now agrees with the altered product, which leaves the signature as the
    // thing that no longer fits.
    EXPECT_EQ(400, Validate("topup-coins-large", forged.dump())->responseCode())
        << "the signature no longer holds";
    // The receipt is untouched and the top-up is the right one; only the bank's key has changed.
    // Even so it must be refused.
    backend.Payments().SetReceiptKey("another key");
    EXPECT_EQ(400, Validate("topup-coins-small", receipt)->responseCode());
    // None of the refused requests may leave a record, or the genuine receipt would later be taken
    // for a duplicate.
    EXPECT_TRUE(backend.Payments().Processed().empty());
}

// Once a transaction is processed, "already processed" is the answer only to a request that would have been
// accepted: its receipt holds, it names the same top-up, and it comes from the user it was processed for.
TEST_F(BackendPaymentsTest, AProcessedTransactionIsSaidToBeProcessedOnlyToARequestThatHolds) {
    InitializeStore();
    store->InitiatePurchase("zib.coins.small");
    ASSERT_TRUE(RunUntil([this] { return !listener->delivered.empty(); }, 10));
    const std::string receipt = listener->delivered[0].receipt;
    ASSERT_EQ(200, Validate("topup-coins-small", receipt)->responseCode());
    // Kept because the loop below overwrites the token in each round.
    const std::string owner = token;

    auto forged = nlohmann::json::parse(receipt);
    auto payload = nlohmann::json::parse(forged["Payload"].get<std::string>());
    // Only the signature is replaced, by sixty-four zeros. The transaction id and the product stay
    // genuine, so the bank meets an id it has already processed under a receipt that does not
    // hold.
    payload["Signature"] = std::string(64, '0');
    forged["Payload"] = payload.dump();
    struct Case {
        const char* what;
        std::string user;
        std::string settingId;
        std::string receipt;
        int status;
    };
    // Each row changes one or two things from the accepted request. A receipt that does not hold
    // or fits another top-up gets 400, and a genuine receipt from the wrong user gets 403. Only
    // the full match gets 409.
    for (const Case& c :
         {Case{"the same request again", "user-1", "topup-coins-small", receipt, 409},
          Case{"a forged receipt with the id", "user-2", "topup-coins-small", forged.dump(), 400},
          Case{"its own user's forged receipt", "user-1", "topup-coins-small", forged.dump(), 400},
          Case{"the genuine receipt from another user", "user-2", "topup-coins-small", receipt, 403},
          Case{"another top-up's product", "user-1", "topup-coins-large", receipt, 400}}) {
        SCOPED_TRACE(c.what);
        token = backend.IssueToken(c.user);
        const auto answer = Validate(c.settingId, c.receipt);
        EXPECT_EQ(c.status, answer->responseCode());
        // The duplicate text would tell the caller that the transaction has been processed, so the
        // refusals must not carry it.
        if (c.status != 409) {
            EXPECT_NE(PaymentRoutes::DuplicateMessage, answer->text());
        }
    }
    token = owner;
    const auto processed = backend.Payments().Processed();
    // None of the five requests may add a record or move the existing one to another user.
    ASSERT_EQ(1u, processed.size());
    EXPECT_EQ("user-1", processed[0].UserId);
}

TEST_F(BackendPaymentsTest, AnUnconfirmedPurchaseComesAgainAfterTheNextInitialisationUntilConfirmed) {
    InitializeStore();
    store->InitiatePurchase("zib.coins.small");
    ASSERT_TRUE(RunUntil([this] { return listener->delivered.size() == 1; }, 10));

    // The game ends; a new store over the same ledger delivers it again.
    store = std::make_shared<LocalStore>(folder.File("store/ledger.json"), store->ReceiptKey());
    // Brings in a new listener, and no purchase is started after this. The one delivery it
    // receives must therefore come from the charge left open in the ledger file.
    InitializeStore();
    ASSERT_TRUE(RunUntil([this] { return listener->delivered.size() == 1; }, 10));
    EXPECT_EQ(1u, store->Charges().size()) << "delivered again, charged once";
    EXPECT_EQ(store->Charges()[0].transactionId, listener->delivered[0].transactionId);
    // Confirming takes both the product and the transaction id, and this is what ends the
    // redelivery tested below.
    store->ConfirmPendingPurchase("zib.coins.small", listener->delivered[0].transactionId);
    EXPECT_TRUE(store->Pending().empty());

    // The arguments are evaluated before the assignment, so the old store is still there to give
    // its receipt key to the new one.
    store = std::make_shared<LocalStore>(folder.File("store/ledger.json"), store->ReceiptKey());
    InitializeStore();
    // There is no event to wait for when nothing should happen, so a few frames are run to give a
    // wrong redelivery the chance to arrive.
    RunFrames(3);
    EXPECT_TRUE(listener->delivered.empty());
}

TEST_F(BackendPaymentsTest, AConfirmationFinishesExactlyTheNamedChargeOfTheProduct) {
    InitializeStore();
    store->InitiatePurchase("zib.coins.small");
    ASSERT_TRUE(RunUntil([this] { return listener->delivered.size() == 1; }, 10));
    // Buys the same product again while its first charge is still pending. The two open charges
    // differ only by transaction id, so the product id alone could not say which one to confirm.
    store->InitiatePurchase("zib.coins.small");
    ASSERT_TRUE(RunUntil([this] { return listener->delivered.size() == 2; }, 10));
    ASSERT_EQ(2u, store->Pending().size());
    const std::string first = listener->delivered[0].transactionId;
    const std::string second = listener->delivered[1].transactionId;
    ASSERT_NE(first, second);

    // The later charge first: the older one, never credited, must stay open.
    store->ConfirmPendingPurchase("zib.coins.small", second);
    ASSERT_EQ(1u, store->Pending().size());
    EXPECT_EQ(first, store->Pending()[0].transactionId);
    // Four confirmations that must change nothing: a charge already finished, an unknown id, the
    // open charge's id under another product, and an empty id. The first charge stays pending
    // through all of them.
    for (const auto& [product, transaction] :
         std::vector<std::pair<std::string, std::string>>{{"zib.coins.small", second},
                                                          {"zib.coins.small", "GPA.TEST-999"},
                                                          {"zib.noads", first},
                                                          {"zib.coins.small", ""}}) {
        SCOPED_TRACE(product + " " + transaction);
        store->ConfirmPendingPurchase(product, transaction);
        EXPECT_EQ(1u, store->Pending().size()) << "a finished, unknown or other product's charge";
    }
    store->ConfirmPendingPurchase("zib.coins.small", first);
    EXPECT_TRUE(store->Pending().empty());
}

TEST_F(BackendPaymentsTest, ScriptedOutcomesAndInitialisationFailures) {
    // Only one failure is scripted, so the first Initialize below uses it up and the later one can
    // succeed.
    store->ScriptInitializeFailures(1, Platform::StoreInitializationFailureReason::AppNotKnown, "no app");
    listener = std::make_shared<RecordingListener>();
    store->Initialize(listener, {});
    ASSERT_TRUE(RunUntil([this] { return !listener->failures.empty(); }, 10));
    EXPECT_EQ("AppNotKnown", listener->failures[0]);
    // A failed initialisation connects no one: the next one, with a new listener, does.
    InitializeStore();

    store->ScriptPurchase(
        {LocalStore::Outcome::Fail, Platform::StorePurchaseFailureReason::PaymentDeclined, "", ""});
    // Scripted outcomes are taken in the order they were added: the first purchase is declined and
    // the second is left without an answer.
    store->ScriptPurchase({LocalStore::Outcome::NoAnswer, {}, "", ""});
    store->InitiatePurchase("zib.coins.small");
    // The count is one and not two because InitializeStore put a new listener in place of the one
    // that recorded the initialisation failure.
    ASSERT_TRUE(RunUntil([this] { return listener->failures.size() == 1; }, 10));
    EXPECT_EQ("PaymentDeclined", listener->failures[0]);
    // A declined purchase must not leave a charge behind, or the player would have paid for
    // something never delivered.
    EXPECT_TRUE(store->Charges().empty());
    store->InitiatePurchase("zib.coins.small");
    RunFrames(3);
    EXPECT_TRUE(listener->delivered.empty());
    // Lets the held purchase through. It was silent during the three frames before, and now
    // arrives as an ordinary delivery, still answered Pending.
    store->AnswerHeldPurchase();
    ASSERT_TRUE(RunUntil([this] { return listener->delivered.size() == 1; }, 10));

    // A purchase answered Complete is finished at once; a non-consumable then has its receipt for good.
    listener->answer = StoreProcessingResult::Complete;
    // A purchase that reaches the listener without InitiatePurchase having been called for it. It
    // is answered Complete, so only the coins delivered earlier remain pending.
    store->DeliverOutsidePurchase("zib.noads");
    ASSERT_TRUE(RunUntil([this] { return listener->delivered.size() == 2; }, 10));
    EXPECT_EQ(1u, store->Pending().size()) << "only the coins still wait";
    EXPECT_TRUE(store->WithId("zib.noads")->hasReceipt);
}

TEST_F(BackendPaymentsTest, TheBalancesAreTheCallersOnlyAndTheTopUpListIsThePlatformsStoreList) {
    auto mine = WebRequest::Get(backend.BaseUrl() + "/dev/bank/balances/user-1");
    mine->SetRequestHeader("Authorization", "Bearer " + token);
    ASSERT_EQ(200, SendAndWait(mine)->responseCode());
    EXPECT_EQ(500, nlohmann::json::parse(mine->text()).at("PlayMoneyCoins").at("Balance"));
    // The token is valid but belongs to user-1, so the answer is 403 and not the 401 of a missing
    // login.
    auto theirs = WebRequest::Get(backend.BaseUrl() + "/dev/bank/balances/user-2");
    theirs->SetRequestHeader("Authorization", "Bearer " + token);
    EXPECT_EQ(403, SendAndWait(theirs)->responseCode());

    auto list = WebRequest::Get(backend.BaseUrl() + "/dev/topup/Android?topUpType=0&topUpProvider=1");
    list->SetRequestHeader("Authorization", "Bearer " + token);
    ASSERT_EQ(200, SendAndWait(list)->responseCode());
    EXPECT_TRUE(nlohmann::json::parse(list->text()).is_array());
    // Differs from the request before only in the platform named in the path, so the 404 is due to
    // "Windows".
    auto unknown = WebRequest::Get(backend.BaseUrl() + "/dev/topup/Windows?topUpType=0&topUpProvider=1");
    unknown->SetRequestHeader("Authorization", "Bearer " + token);
    EXPECT_EQ(404, SendAndWait(unknown)->responseCode());
}
