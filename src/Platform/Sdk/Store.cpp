/*
 * Runs in-app purchases against a local ledger instead of a real shop, and hands out one shared
 * store for the whole process. A purchase goes from InitiatePurchase to ChargeAndDeliver, which
 * signs a receipt and saves the ledger, then to Deliver, which queues the listener call;
 * ConfirmPendingPurchase ends it. Charges stay pending until confirmed, so a successful Initialize
 * can deliver them again after a restart. A delivery needs a listener, a finished initialisation
 * and a registered product; lacking one, it does nothing and leaves the ledger as it is. Only the
 * shared slot is guarded by a mutex; the store's own fields are not.
 */
#include "Platform/Sdk/Store.h"

#include "Platform/Json/JsonValue.h"
#include "Platform/Loop/Application.h"
#include "Platform/Runtime/Crypto.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Sdk/SdkEventSink.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/PackagedAssets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <utility>

namespace Platform {

namespace {

// Function-local statics are built on first use, so the slot and its lock work even when called
// during another file's static initialisation.
std::mutex& SlotLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<Store>& Slot() {
    static std::shared_ptr<Store> store;
    return store;
}

// What the signature covers: every fact of the payload, each on its own line.
std::string SignedText(std::string_view productId, std::string_view transactionId, bool isTest) {
    // The signer and VerifyPayload both build their text here, so a change to order or separators
    // makes existing signatures fail. Product "coins" with transaction "GPA.TEST-1" in test mode
    // gives "coins", "GPA.TEST-1" and "test" on three lines, with no newline at the end.
    std::string text(productId);
    text += '\n';
    text += transactionId;
    text += '\n';
    text += isTest ? "test" : "live";
    return text;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Differences are gathered over the full length rather than returned at the first one, so the
    // time taken does not show how many leading characters matched.
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return diff == 0;
}

// A number other than 1 or 2, including the 0 that LoadCatalogue passes for a missing type, reads
// as a consumable.
StoreProductType TypeFromNumber(int value) {
    switch (value) {
    case 1:
        return StoreProductType::NonConsumable;
    case 2:
        return StoreProductType::Subscription;
    default:
        return StoreProductType::Consumable;
    }
}

// The game's calls to the store, without receipts, for the SDK event log.
void Record(std::string_view call, std::string_view productId = {}) {
    JsonValue data = JsonValue::MakeObject();
    // Calls that concern no single product leave the field out instead of logging an empty id.
    if (!productId.empty()) {
        data.Append("productId", JsonValue(std::string(productId)));
    }
    SdkEventSink::Write("Store", call, std::move(data));
}

} // namespace

std::string StorePurchaseFailureName(StorePurchaseFailureReason reason) {
    switch (reason) {
    case StorePurchaseFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case StorePurchaseFailureReason::ExistingPurchasePending:
        return "ExistingPurchasePending";
    case StorePurchaseFailureReason::ProductUnavailable:
        return "ProductUnavailable";
    case StorePurchaseFailureReason::SignatureInvalid:
        return "SignatureInvalid";
    case StorePurchaseFailureReason::UserCancelled:
        return "UserCancelled";
    case StorePurchaseFailureReason::PaymentDeclined:
        return "PaymentDeclined";
    case StorePurchaseFailureReason::DuplicateTransaction:
        return "DuplicateTransaction";
    case StorePurchaseFailureReason::Unknown:
        // Shares the return below with values outside the enum, so the caller gets a printable
        // name in either case.
        break;
    }
    return "Unknown";
}

std::string StoreInitializationFailureName(StoreInitializationFailureReason reason) {
    switch (reason) {
    case StoreInitializationFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case StoreInitializationFailureReason::NoProductsAvailable:
        return "NoProductsAvailable";
    case StoreInitializationFailureReason::AppNotKnown:
        return "AppNotKnown";
    }
    // Reached only by a value outside the enum, since each named reason returns above.
    return "PurchasingUnavailable";
}

std::shared_ptr<Store> Store::Current() {
    // Held while the default store is built, so two first callers cannot create two stores. The
    // mutex is not recursive: the LocalStore constructor must not call Current or SetCurrent. If
    // that constructor throws, the slot stays empty and the next call tries again.
    std::lock_guard guard(SlotLock());
    if (!Slot()) {
        // Beside the game's data folder, not inside it: the store keeps its books whatever the game does.
        Slot() = std::make_shared<LocalStore>(
            Files::Combine(Files::persistentDataPath() + ".store", LocalStore::DefaultLedgerName));
    }
    return Slot();
}

void Store::SetCurrent(std::shared_ptr<Store> store) {
    std::lock_guard guard(SlotLock());
    Slot() = std::move(store);
}

void Store::ResetForTests() {
    // An empty slot makes the next Current build a new LocalStore, which reads the ledger file
    // again; the file itself is not removed here.
    SetCurrent(nullptr);
}

LocalStore::LocalStore(std::string ledgerPath, std::string receiptKey)
    : _ledgerPath(std::move(ledgerPath)), _receiptKey(std::move(receiptKey)) {
    // A receipt loaded from the ledger keeps the signature it was made with, so receipts verify
    // across restarts only when the caller passes the same key each time.
    if (_receiptKey.empty()) {
        _receiptKey = Crypto::RandomHex(32);
    }
    LoadCatalogue();
    LoadLedger();
}

void LocalStore::LoadCatalogue() {
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the array
    // check below turns into the same error as a wrong top-level type.
    const auto fixture =
        nlohmann::json::parse(PackagedAssets::ReadAllText(CatalogueFixturePath), nullptr, false);
    if (!fixture.is_array()) {
        throw ArgumentException("The store catalogue fixture is not a JSON array.");
    }
    for (const auto& entry : fixture) {
        // One bad entry stops construction altogether, whereas a missing type or price is filled
        // with a default. Entries gathered here are not yet on sale; Register moves them into
        // _products on request.
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string()) {
            throw ArgumentException("A store catalogue entry has no id.");
        }
        CatalogueEntry item;
        item.type = TypeFromNumber(entry.value("type", 0));
        item.price = entry.value("price", "");
        _fixture.emplace_back(entry["id"].get<std::string>(), std::move(item));
    }
}

void LocalStore::LoadLedger() {
    // No file means a first start: the ledger keeps its defaults, with no charges and numbering
    // from 1.
    if (!Files::Exists(_ledgerPath)) {
        return;
    }
    const auto json = nlohmann::json::parse(Files::ReadAllText(_ledgerPath), nullptr, false);
    // An unreadable ledger throws instead of counting as empty, because starting empty would let
    // the next save overwrite the recorded charges.
    if (!json.is_object()) {
        throw IOException("The store's ledger cannot be read.");
    }
    // A value that is not a list gives no charges, and list items that are not objects are
    // skipped.
    const auto charges = [](const nlohmann::json& list) {
        std::vector<Charge> out;
        if (!list.is_array()) {
            return out;
        }
        for (const auto& entry : list) {
            if (entry.is_object()) {
                out.push_back({entry.value("productId", ""), entry.value("transactionId", ""),
                               entry.value("receipt", "")});
            }
        }
        return out;
    };
    _ledger.nextTransaction = json.value("nextTransaction", 1LL);
    _ledger.charges = charges(json.value("charges", nlohmann::json::array()));
    _ledger.pending = charges(json.value("pending", nlohmann::json::array()));
    for (const auto& id : json.value("owned", nlohmann::json::array())) {
        if (id.is_string()) {
            _ledger.owned.push_back(id.get<std::string>());
        }
    }
}

// Writes the whole ledger each time, so callers change every field that belongs together first and
// then save once. The keys must match those read by LoadLedger.
void LocalStore::SaveLedger() const {
    const auto list = [](const std::vector<Charge>& charges) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& charge : charges) {
            out.push_back({{"productId", charge.productId},
                           {"transactionId", charge.transactionId},
                           {"receipt", charge.receipt}});
        }
        return out;
    };
    nlohmann::json json{{"nextTransaction", _ledger.nextTransaction},
                        {"charges", list(_ledger.charges)},
                        {"pending", list(_ledger.pending)},
                        {"owned", _ledger.owned}};
    std::filesystem::create_directories(std::filesystem::path(_ledgerPath).parent_path());
    Files::WriteAllText(_ledgerPath, json.dump());
}

// Adds the products that are both asked for and present in the fixture. Ids already registered are
// skipped, so repeating a request keeps the existing entry with its receipt; ids the fixture lacks
// are skipped silently.
void LocalStore::Register(const std::vector<StoreProductDefinition>& products) {
    for (const auto& definition : products) {
        if (Find(definition.id)) {
            continue;
        }
        const auto known = std::find_if(_fixture.begin(), _fixture.end(),
                                        [&](const auto& entry) { return entry.first == definition.id; });
        if (known == _fixture.end()) {
            continue;
        }
        StoreProduct product;
        product.definition = definition;
        product.localizedPriceString = known->second.price;
        // Ownership comes from the ledger, so a product owned since an earlier run starts with
        // hasReceipt true while its receipt text stays empty until a delivery fills it.
        product.hasReceipt =
            std::find(_ledger.owned.begin(), _ledger.owned.end(), definition.id) != _ledger.owned.end();
        _products.push_back(std::move(product));
    }
}

// The pointer leads into _products and is invalid once Register adds an element, so use it at once
// and do not keep it across a listener call.
StoreProduct* LocalStore::Find(std::string_view id) {
    for (auto& product : _products) {
        if (product.definition.id == id) {
            return &product;
        }
    }
    return nullptr;
}

void LocalStore::ScriptInitializeFailures(int count, StoreInitializationFailureReason reason,
                                          std::string message) {
    _initFailures = count;
    _initFailureReason = reason;
    _initFailureMessage = std::move(message);
}

void LocalStore::Initialize(std::shared_ptr<StoreListener> listener,
                            std::vector<StoreProductDefinition> products) {
    Record("Initialize");
    ++_initializeCount;
    // A scripted failure uses up one count and neither keeps the listener nor registers products.
    // With a count of 2, the first two calls fail and the third succeeds. Reason and message are
    // copied into the task, so later scripting cannot alter an answer already queued.
    if (_initFailures > 0) {
        --_initFailures;
        Application::Current().PostToMainThread(
            [listener, reason = _initFailureReason, message = _initFailureMessage] {
                listener->OnInitializeFailed(reason, message);
            });
        return;
    }
    _listener = std::move(listener);
    Register(products);
    // The weak pointer keeps a queued task from prolonging the store's life. It also means the
    // store must be owned by a shared_ptr; otherwise lock yields null and nothing is answered.
    Application::Current().PostToMainThread([weak = weak_from_this(), listener = _listener] {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        // Set before the listener is told, because Deliver's task drops deliveries while this is
        // false.
        self->_initialized = true;
        listener->OnInitialized();
        // What the store still holds unfinished comes again, as a real store redelivers it.
        for (const auto& charge : self->_ledger.pending) {
            // Deliver only queues a copy, so the pending list does not change under this loop and
            // each delivery arrives after OnInitialized has returned.
            self->Deliver(charge);
        }
    });
}

std::vector<StoreProduct> LocalStore::Products() const {
    return _products;
}

std::optional<StoreProduct> LocalStore::WithId(std::string_view id) const {
    for (const auto& product : _products) {
        if (product.definition.id == id) {
            return product;
        }
    }
    return std::nullopt;
}

void LocalStore::InitiatePurchase(const std::string& productId) {
    Record("InitiatePurchase", productId);
    // Without a script the default outcome applies and the purchase succeeds. A script entry is
    // used up by the next call, even if the product turns out to be unknown.
    ScriptedPurchase next;
    if (!_script.empty()) {
        next = std::move(_script.front());
        _script.pop_front();
    }
    auto product = WithId(productId);
    if (!product) {
        // An unknown product overrides whatever was scripted. The listener still needs a product
        // to report, so a placeholder carrying the requested id, marked unavailable, stands in.
        next.outcome = Outcome::Fail;
        next.reason = StorePurchaseFailureReason::ProductUnavailable;
        next.message = "The product is not in the catalogue.";
        product = StoreProduct{{productId, StoreProductType::Consumable}, false, {}, {}, false, {}};
    }
    switch (next.outcome) {
    case Outcome::Succeed:
        ChargeAndDeliver(productId);
        return;
    case Outcome::DeliverOther:
        ChargeAndDeliver(next.otherProductId);
        return;
    case Outcome::NoAnswer:
        // Nothing is charged or written yet; the id waits in memory for AnswerHeldPurchase and
        // does not survive a restart.
        _heldPurchase = productId;
        return;
    case Outcome::Fail:
        break;
    }
    StorePurchaseFailureDescription failure{productId, next.reason, next.message};
    Application::Current().PostToMainThread([listener = _listener, product = *product, failure] {
        if (listener) {
            listener->OnPurchaseFailed(product, failure);
        }
    });
}

void LocalStore::AnswerHeldPurchase() {
    if (_heldPurchase) {
        auto productId = std::move(*_heldPurchase);
        // Cleared before charging, so a second call finds nothing held and cannot charge again.
        _heldPurchase.reset();
        ChargeAndDeliver(productId);
    }
}

void LocalStore::DeliverOutsidePurchase(const std::string& productId) {
    ChargeAndDeliver(productId);
}

void LocalStore::ChargeAndDeliver(const std::string& productId) {
    Charge charge;
    charge.productId = productId;
    // The counter is saved with the ledger, so ids do not repeat after a restart: a fresh ledger
    // gives "GPA.TEST-1" and stores 2 for the next charge.
    charge.transactionId = "GPA.TEST-" + std::to_string(_ledger.nextTransaction++);
    const bool isTest = true; // a store in test mode charges nobody
    nlohmann::json payload{
        {"ProductId", productId},
        {"TransactionId", charge.transactionId},
        {"IsTest", isTest},
        {"Signature",
         Crypto::HmacSha256Hex(_receiptKey, SignedText(productId, charge.transactionId, isTest))}};
    // The payload is embedded as a string of JSON, not as a nested object. A reader parses the
    // receipt first, then passes the "Payload" text to VerifyPayload.
    charge.receipt = nlohmann::json{
        {"Store", "GooglePlay"},
        {"TransactionID", charge.transactionId},
        {"Payload",
         payload.dump()}}.dump();
    // The charge goes into both lists: charges is the lasting history that RestoreTransactions
    // searches, while pending loses it on confirmation.
    _ledger.charges.push_back(charge);
    _ledger.pending.push_back(charge);
    // On disk before anyone hears of it: a charge is never forgotten by the store.
    SaveLedger();
    Deliver(std::move(charge));
}

// Queues one ProcessPurchase call. The listener is taken when queueing, but initialisation and the
// product are checked when the task runs. A pending charge that fails a check stays in the ledger
// for the next successful Initialize.
void LocalStore::Deliver(Charge charge) {
    Application::Current().PostToMainThread(
        [weak = weak_from_this(), listener = _listener, charge = std::move(charge)] {
            auto self = weak.lock();
            if (!self || !listener || !self->_initialized) {
                return;
            }
            StoreProduct* product = self->Find(charge.productId);
            if (!product) {
                return;
            }
            product->receipt = charge.receipt;
            product->hasReceipt = true;
            product->transactionId = charge.transactionId;
            // The listener gets a copy because it may register more products during the call,
            // which can move the elements of _products.
            const StoreProduct copy = *product;
            // Complete confirms the charge at once; Pending leaves it open until the game calls
            // ConfirmPendingPurchase itself.
            if (listener->ProcessPurchase(copy) == StoreProcessingResult::Complete) {
                self->ConfirmPendingPurchase(charge.productId, charge.transactionId);
            }
        });
}

void LocalStore::ConfirmPendingPurchase(const std::string& productId, const std::string& transactionId) {
    Record("ConfirmPendingPurchase", productId);
    const auto before = _ledger.pending.size();
    // Only the charge named: finishing another open charge of the product would drop one never credited.
    std::erase_if(_ledger.pending, [&](const Charge& charge) {
        return charge.productId == productId && charge.transactionId == transactionId;
    });
    // A restored charge that was confirmed earlier also ends here, so completing it again neither
    // writes the ledger nor changes ownership.
    if (before == _ledger.pending.size()) {
        return; // not a pending charge of this product: nothing is finished, nothing is owned
    }
    const auto* product = Find(productId);
    const bool nonConsumable = product && product->definition.type == StoreProductType::NonConsumable;
    // Only non-consumables become owned, and each id is listed once however many charges are
    // confirmed. RestoreTransactions depends on this list.
    if (nonConsumable &&
        std::find(_ledger.owned.begin(), _ledger.owned.end(), productId) == _ledger.owned.end()) {
        _ledger.owned.push_back(productId);
    }
    SaveLedger();
}

void LocalStore::FetchAdditionalProducts(
    std::vector<StoreProductDefinition> products, std::function<void()> onSuccess,
    std::function<void(StoreInitializationFailureReason, std::string)> onFailure) {
    Record("FetchAdditionalProducts");
    ++_fetchCount;
    // A scripted failure registers nothing. Otherwise onSuccess follows even if some ids were
    // skipped by Register, so callers should look in Products for what was added. Both callbacks
    // are called unchecked and must not be empty.
    if (_fetchFailures > 0) {
        --_fetchFailures;
        Application::Current().PostToMainThread([onFailure = std::move(onFailure)] {
            onFailure(StoreInitializationFailureReason::NoProductsAvailable,
                      "The products could not be fetched.");
        });
        return;
    }
    Register(products);
    Application::Current().PostToMainThread([onSuccess = std::move(onSuccess)] { onSuccess(); });
}

void LocalStore::RestoreTransactions(std::function<void(bool, std::string)> onComplete) {
    Record("RestoreTransactions");
    // Each owned product is delivered once, using its earliest charge, however often it was
    // bought. These charges are not put back into pending. The completion is queued after the
    // deliveries and reports success even when nothing is owned.
    for (const auto& id : _ledger.owned) {
        for (const auto& charge : _ledger.charges) {
            if (charge.productId == id) {
                Deliver(charge);
                break;
            }
        }
    }
    Application::Current().PostToMainThread([onComplete = std::move(onComplete)] { onComplete(true, {}); });
}

std::vector<LocalStore::Charge> LocalStore::Charges() const {
    return _ledger.charges;
}

std::vector<LocalStore::Charge> LocalStore::Pending() const {
    return _ledger.pending;
}

std::optional<StorePayloadInfo> LocalStore::VerifyPayload(std::string_view key, std::string_view payload) {
    // An empty key is refused before any parsing, so no payload can verify under it.
    if (key.empty()) {
        return std::nullopt;
    }
    const auto json = nlohmann::json::parse(payload, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto product = json.find("ProductId");
    const auto transaction = json.find("TransactionId");
    const auto test = json.find("IsTest");
    const auto signature = json.find("Signature");
    // Each field must exist with the right type before it is read, so a malformed payload gives no
    // result instead of an exception.
    if (product == json.end() || !product->is_string() || transaction == json.end() ||
        !transaction->is_string() || test == json.end() || !test->is_boolean() || signature == json.end() ||
        !signature->is_string()) {
        return std::nullopt;
    }
    StorePayloadInfo info{product->get<std::string>(), transaction->get<std::string>(), test->get<bool>()};
    // The signature is recomputed from the parsed values, not from the payload's raw text, so
    // spacing, key order and extra fields do not affect the result.
    const std::string expected =
        Crypto::HmacSha256Hex(key, SignedText(info.ProductId, info.TransactionId, info.IsTest));
    if (!ConstantTimeEquals(expected, signature->get_ref<const std::string&>())) {
        return std::nullopt;
    }
    return info;
}

} // namespace Platform
