#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The in-app purchase SDK: a product catalogue, purchases answered through a listener, receipts, pending
// purchases kept by the store until the game confirms them, and the Apple restore.
//
// Threads: call it from the main thread; every answer reaches the listener on the main thread through the
// main-thread queue, at the earliest on the next frame. Answers still queued at the loop's shutdown are
// dropped; a pending purchase then stays in the store's own ledger and is delivered after the next
// initialisation. Receipts are secrets to the game: never logged.

enum class StoreProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };
enum class StoreInitializationFailureReason {
    PurchasingUnavailable = 0,
    NoProductsAvailable = 1,
    AppNotKnown = 2
};
// The purchase failure reasons by the names the store reports them with (StorePurchaseFailureName).
enum class StorePurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};
std::string StorePurchaseFailureName(StorePurchaseFailureReason reason);
std::string StoreInitializationFailureName(StoreInitializationFailureReason reason);

enum class StoreProcessingResult { Complete = 0, Pending = 1 };

struct StoreProductDefinition {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
};

struct StoreProduct {
    StoreProductDefinition definition;
    bool availableToPurchase = true;
    std::string localizedPriceString;
    // The receipt of the product's last delivery (a JSON text with "Store", "TransactionID", "Payload");
    // empty when none.
    std::string receipt;
    bool hasReceipt = false;
    // The store's id of that delivery's charge (the receipt's "TransactionID"); empty when none.
    std::string transactionId;
};

struct StorePurchaseFailureDescription {
    std::string productId;
    StorePurchaseFailureReason reason = StorePurchaseFailureReason::Unknown;
    std::string message;
};

// What the store tells the game. Each purchase is answered by exactly one ProcessPurchase or
// OnPurchaseFailed; a purchase answered Pending stays unfinished until ConfirmPendingPurchase.
class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(StoreInitializationFailureReason reason, const std::string& message) = 0;
    virtual StoreProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product,
                                  const StorePurchaseFailureDescription& failure) = 0;
};

class Store {
public:
    virtual ~Store() = default;

    // Connects the listener and registers the products; OnInitialized or OnInitializeFailed follows.
    // After OnInitialized the store delivers every purchase still pending in its ledger.
    virtual void Initialize(std::shared_ptr<StoreListener> listener,
                            std::vector<StoreProductDefinition> products) = 0;
    // The catalogue's products registered so far (a copy), and one by id.
    virtual std::vector<StoreProduct> Products() const = 0;
    virtual std::optional<StoreProduct> WithId(std::string_view id) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Finishes exactly the named charge of the product, as a real store acknowledges one purchase token;
    // the product's other open charges stay pending. An unknown or finished charge changes nothing.
    virtual void ConfirmPendingPurchase(const std::string& productId, const std::string& transactionId) = 0;
    virtual void
    FetchAdditionalProducts(std::vector<StoreProductDefinition> products, std::function<void()> onSuccess,
                            std::function<void(StoreInitializationFailureReason, std::string)> onFailure) = 0;
    // The Apple extension's restore: delivers the owned non-consumables again, then (result, message).
    virtual void RestoreTransactions(std::function<void(bool, std::string)> onComplete) = 0;

    static std::shared_ptr<Store> Current();
    static void SetCurrent(std::shared_ptr<Store> store);
    static void ResetForTests();
};

// What a signed payload of the local store says.
struct StorePayloadInfo {
    std::string ProductId;
    std::string TransactionId;
    bool IsTest = false;
};

// The store in test mode. Its catalogue is the packaged fixture (CatalogueFixturePath: product ids, types
// and localised price texts) and the products registered beyond it; a registered id the fixture lacks
// is not in the catalogue. Its ledger file (outside the game's files, as a real store keeps its own)
// holds the purchases charged and the pending ones, written before the listener hears of a charge.
// Receipts: {"Store":"GooglePlay","TransactionID":..,"Payload":..} with a payload signed by ReceiptKey.
// Outcomes of the next purchases and initialisations can be scripted; without a script a purchase
// succeeds.
class LocalStore : public Store, public std::enable_shared_from_this<LocalStore> {
public:
    static constexpr const char* CatalogueFixturePath = "Store/catalogue.json";
    static constexpr const char* DefaultLedgerName = "store-ledger.json";

    enum class Outcome { Succeed, Fail, NoAnswer, DeliverOther };
    struct ScriptedPurchase {
        Outcome outcome = Outcome::Succeed;
        StorePurchaseFailureReason reason = StorePurchaseFailureReason::Unknown;
        std::string message;
        std::string otherProductId; // DeliverOther: the product delivered instead
    };
    struct Charge {
        std::string productId;
        std::string transactionId;
        std::string receipt;
    };

    // The ledger file; its folder is made when missing. `receiptKey` signs the payloads (empty: a new
    // random key each start).
    explicit LocalStore(std::string ledgerPath, std::string receiptKey = {});

    void Initialize(std::shared_ptr<StoreListener> listener,
                    std::vector<StoreProductDefinition> products) override;
    std::vector<StoreProduct> Products() const override;
    std::optional<StoreProduct> WithId(std::string_view id) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& productId, const std::string& transactionId) override;
    void FetchAdditionalProducts(
        std::vector<StoreProductDefinition> products, std::function<void()> onSuccess,
        std::function<void(StoreInitializationFailureReason, std::string)> onFailure) override;
    void RestoreTransactions(std::function<void(bool, std::string)> onComplete) override;

    const std::string& ReceiptKey() const noexcept { return _receiptKey; }
    // The payload's facts when its signature under the key holds; none otherwise. Thread-safe.
    static std::optional<StorePayloadInfo> VerifyPayload(std::string_view key, std::string_view payload);

    // --- test hooks
    void ScriptPurchase(ScriptedPurchase next) { _script.push_back(std::move(next)); }
    // The next `count` initialisations fail with the reason and message.
    void ScriptInitializeFailures(int count, StoreInitializationFailureReason reason, std::string message);
    // The next `count` additional-product fetches fail.
    void ScriptFetchFailures(int count) { _fetchFailures = count; }
    // Charges the product as if bought elsewhere (another device, a family purchase) and delivers it.
    void DeliverOutsidePurchase(const std::string& productId);
    // Answers the purchase left unanswered by a NoAnswer script: charged and delivered now.
    void AnswerHeldPurchase();
    // Every charge ever made (from the ledger), and those still pending.
    std::vector<Charge> Charges() const;
    std::vector<Charge> Pending() const;
    int InitializeCount() const noexcept { return _initializeCount; }
    int FetchCount() const noexcept { return _fetchCount; }

private:
    struct Ledger {
        long long nextTransaction = 1;
        std::vector<Charge> charges;
        std::vector<Charge> pending;
        std::vector<std::string> owned;
    };

    void LoadLedger();
    void SaveLedger() const;
    void LoadCatalogue();
    void Register(const std::vector<StoreProductDefinition>& products);
    StoreProduct* Find(std::string_view id);
    // Charges the product (ledger written) and delivers it to the listener on the next frame.
    void ChargeAndDeliver(const std::string& productId);
    void Deliver(Charge charge);

    std::string _ledgerPath;
    std::string _receiptKey;
    std::shared_ptr<StoreListener> _listener;
    struct CatalogueEntry {
        StoreProductType type = StoreProductType::Consumable;
        std::string price;
    };
    std::vector<std::pair<std::string, CatalogueEntry>> _fixture;
    std::vector<StoreProduct> _products;
    Ledger _ledger;
    std::deque<ScriptedPurchase> _script;
    std::optional<std::string> _heldPurchase;
    int _initFailures = 0;
    StoreInitializationFailureReason _initFailureReason =
        StoreInitializationFailureReason::PurchasingUnavailable;
    std::string _initFailureMessage;
    int _fetchFailures = 0;
    int _initializeCount = 0;
    int _fetchCount = 0;
    bool _initialized = false;
};

} // namespace Platform
