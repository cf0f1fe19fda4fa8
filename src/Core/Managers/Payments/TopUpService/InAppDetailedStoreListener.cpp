/*
 * Keeps one shared state for the store connection, the running purchase and the receipts held
 * back, and turns the store's callbacks into results that coroutines wait for. Initialize binds
 * the delivery callback and connects with the preload products; OnInitialized wakes the waiting
 * coroutine and then requests the other products. BuyProduct waits on a completion source that
 * ProcessPurchase fills with a receipt or a failure callback fills with an exception. A receipt
 * that no purchase waits for goes to the delivery callback or into the deferred list, and
 * ConfirmPendingPurchase later closes its transaction.
 */
#include "Core/Managers/Payments/TopUpService/InAppDetailedStoreListener.h"

#include "Core/Core/PlatformUtils.h"
#include "Core/Managers/Payments/TopUpService/PurchaseFailedException.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/TaskExtensions.h"
#include "Platform/Loop/Application.h"
#include "Platform/Runtime/Exceptions.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>
#include <typeinfo>
#include <utility>

namespace VIDazedize::Payments {

namespace {

using Receipt = std::shared_ptr<NativePurchaseReceipt>;

// Two optional fields double as busy marks: while initializeTaskCompletionSource is set a
// connection attempt runs, and while buyProductTaskCompletionSource is set a purchase runs. Code
// that ends either must reset the field, or the next caller would join or be refused by something
// already over.
struct State {
    std::shared_ptr<Platform::Store> storeController;
    bool storeExtensionProvider = false;
    // The store asked to connect. It becomes storeController only in OnInitialized, so a failed
    // attempt leaves IsInitialized false.
    std::shared_ptr<Platform::Store> initializingStore;
    // Filled from the preload products alone; localNativeProducts are requested after the
    // connection is up.
    std::vector<Platform::StoreProductDefinition> configurationBuilder;
    std::optional<Platform::TaskCompletionSource<bool>> initializeTaskCompletionSource;
    // Set together with buyProductTaskCompletionSource before the store is asked, and cleared
    // together with it when the wait ends.
    std::optional<Platform::StoreProduct> currentPurchaseProduct;
    std::optional<Platform::TaskCompletionSource<Receipt>> buyProductTaskCompletionSource;
    IInAppDetailedStoreListener::ProcessPurchaseComplete processPurchaseComplete;
    // The instance whose service bound the callback (identity only).
    const void* callbackOwner = nullptr;
    bool isFetchingAdditionalProducts = false;
    // Bounds the retries of FetchAdditionalProducts; OnInitialized sets it back to zero.
    int fetchingAdditionalProductsCount = 0;
    std::vector<LocalNativeProduct> preloadNativeProducts;
    std::vector<LocalNativeProduct> localNativeProducts;
    // Replaced on each Initialize that has usable products, and extended by
    // ConfirmPendingPurchase. ProcessPurchase answers Complete for a non-consumable listed here.
    std::set<std::string> processedNonConsumableProductIds;
    // Deliveries of other products that came while a purchase ran, or while no service was bound: still
    // pending at the store.
    std::vector<Receipt> deferredDeliveries;
    // The instance the store calls back.
    std::shared_ptr<InAppDetailedStoreListener> listener;
};

// A function-local static is built on first use, so it does not depend on the start-up order of
// other globals. ResetForTests assigns into the same object, so references taken earlier stay
// valid but see the emptied fields.
State& S() {
    static State state;
    return state;
}

void LogError(std::string_view text) {
    Utils::CustomLogger::LogError(typeid(InAppDetailedStoreListener), text);
}

std::string Prefix() {
    return InAppDetailedStoreListener::DebugLogPrefix;
}

// A missing list and an empty one give the same result. Entries without an id are dropped: ids
// "a", "" and "b" leave "a" and "b".
std::vector<LocalNativeProduct> Usable(std::optional<std::vector<LocalNativeProduct>> products) {
    std::vector<LocalNativeProduct> out = products ? std::move(*products) : std::vector<LocalNativeProduct>{};
    std::erase_if(out, [](const LocalNativeProduct& product) { return product.Id.empty(); });
    return out;
}

// The cast carries the number over unchanged, so both product type enums must keep the same values
// for the same kinds. ProcessPurchase casts the other way and relies on this too.
Platform::StoreProductDefinition Definition(const LocalNativeProduct& product) {
    return {product.Id, static_cast<Platform::StoreProductType>(product.ProductType)};
}

std::string NotInitializedMessage(std::string_view what) {
    return fmt::format("{0} {1} failed: purchasing is not initialised.", Prefix(), what);
}

} // namespace

// The base class is initialised before the members, so the text is formatted from failureMessage
// before the string is moved into FailureMessage.
InAppDetailedStoreListener::InitializeFailedException::InitializeFailedException(
    Platform::StoreInitializationFailureReason reason, std::string failureMessage)
    : std::runtime_error(fmt::format("InitializeFailedException. Reason: {0}. FailureMessage: {1}",
                                     Platform::StoreInitializationFailureName(reason), failureMessage)),
      Reason(reason), FailureMessage(std::move(failureMessage)) {}

bool InAppDetailedStoreListener::IsInitialized() {
    return S().storeController && S().storeExtensionProvider;
}

void InAppDetailedStoreListener::ResetForTests() {
    S() = State{};
}

int InAppDetailedStoreListener::FetchingAdditionalProductsCount() {
    return S().fetchingAdditionalProductsCount;
}

Platform::Task<>
InAppDetailedStoreListener::Initialize(std::optional<std::vector<LocalNativeProduct>> preloadNativeProducts,
                                       std::optional<std::vector<LocalNativeProduct>> localNativeProducts,
                                       std::optional<std::set<std::string>> processedNonConsumableProductIds,
                                       ProcessPurchaseComplete processPurchaseComplete) {
    // Holds a strong reference in the coroutine frame, so the instance lives on while the
    // connection is awaited.
    auto self = shared_from_this();
    auto preload = Usable(std::move(preloadNativeProducts));
    auto local = Usable(std::move(localNativeProducts));
    // Leaves before anything is bound: a call without usable products ends without an exception
    // and keeps the earlier callback and processed ids.
    if (preload.empty() && local.empty()) {
        LogError(Prefix() + " Initializing failed. No products or preload products defined.");
        co_return;
    }
    auto& s = S();
    s.processedNonConsumableProductIds = processedNonConsumableProductIds.value_or(std::set<std::string>{});
    // Bound on every start, the first's too: after a restart the first service is gone, and deliveries
    // outside a purchase must reach the live one.
    s.processPurchaseComplete = std::move(processPurchaseComplete);
    // DetachProcessPurchaseComplete compares against this address. An empty callback has no owner.
    s.callbackOwner = s.processPurchaseComplete ? self.get() : nullptr;
    // With the connection already up, only the callback and the processed ids are taken over; the
    // product lists passed in are not stored.
    if (IsInitialized()) {
        // A running purchase releases the held receipts itself when it ends, so they are handed on
        // here only when none runs.
        if (!s.currentPurchaseProduct) {
            self->ReleaseDeferredDeliveries();
        }
        co_return;
    }
    s.preloadNativeProducts = std::move(preload);
    s.localNativeProducts = std::move(local);
    // Cleared first, so that a new Initialize after a failed one does not list the products twice.
    s.configurationBuilder.clear();
    for (const auto& product : s.preloadNativeProducts) {
        s.configurationBuilder.push_back(Definition(product));
    }
    auto inner = self->InnerInitializeEnginePurchasing();
    co_await inner;
}

// Each attempt either joins the connection already being made or starts one, so concurrent callers
// share a single request to the store. A joined attempt that fails counts against the caller's own
// three. The failure reaches the caller only if the store is still not connected after the loop.
Platform::Task<> InAppDetailedStoreListener::InnerInitializeEnginePurchasing() {
    auto self = shared_from_this();
    std::exception_ptr lastFailure;
    for (int attempt = 0; attempt < NumberOfInitializeAttempts; ++attempt) {
        auto& s = S();
        try {
            if (IsInitialized()) {
                lastFailure = nullptr;
                break;
            }
            if (s.initializeTaskCompletionSource) {
                auto running = s.initializeTaskCompletionSource->Task();
                co_await running;
            } else {
                // The source and its task must exist before the store is called, so that an answer
                // given during that call finds something to complete.
                s.initializeTaskCompletionSource.emplace();
                auto waiting = s.initializeTaskCompletionSource->Task();
                s.listener = self;
                s.initializingStore = Platform::Store::Current();
                s.initializingStore->Initialize(self, s.configurationBuilder);
                // The failure is carried past the reset below. If the source stayed set, the next
                // attempt would join this finished task and fail again without asking the store.
                std::exception_ptr failed;
                try {
                    co_await waiting;
                } catch (...) {
                    failed = std::current_exception();
                }
                S().initializeTaskCompletionSource.reset();
                if (failed) {
                    std::rethrow_exception(failed);
                }
            }
            lastFailure = nullptr;
            // Cancellation ends the retries at once; other exceptions are logged and lead to the
            // next attempt.
            break;
        } catch (const Platform::OperationCanceledException&) {
            throw;
        } catch (const std::exception& e) {
            LogError(fmt::format("{0} InnerInitializeEnginePurchasing attempt {1} failed. Exception: {2}",
                                 Prefix(), attempt + 1, e.what()));
            lastFailure = std::current_exception();
        }
    }
    if (!IsInitialized() && lastFailure) {
        std::rethrow_exception(lastFailure);
    }
}

void InAppDetailedStoreListener::OnInitialized() {
    auto& s = S();
    // Controller and flag are set before the task is completed, because the coroutine it wakes
    // checks IsInitialized before using the store.
    s.storeController = s.initializingStore;
    s.storeExtensionProvider = true;
    try {
        if (s.initializeTaskCompletionSource) {
            s.initializeTaskCompletionSource->TrySetResult(true);
        }
    } catch (const std::exception& e) {
        LogError(fmt::format(
            "{0} OnInitialized Exception on OnInitialized completing initialization task. Exception: {1}",
            Prefix(), e.what()));
    }
    if (!S().storeController) {
        LogError(Prefix() + " OnInitialized storeController.products is null. This should not happen.");
        return;
    }
    // A missing preload product is only logged; the connection stays usable for the others.
    for (const auto& product : S().preloadNativeProducts) {
        if (!S().storeController->WithId(product.Id)) {
            LogError(
                Prefix() + " Product '" + product.Id +
                "' from preloaded products is not loaded in the storeController. This should not happen.");
        }
    }
    if (!S().localNativeProducts.empty()) {
        // Each connection starts with a full allowance of fetch attempts.
        S().fetchingAdditionalProductsCount = 0;
        FetchAdditionalProducts();
    }
}

void InAppDetailedStoreListener::OnInitializeFailed(Platform::StoreInitializationFailureReason reason,
                                                    const std::string& message) {
    const std::string details = message.empty() ? "null" : message;
    LogError(fmt::format("{0} OnInitializeFailed InitializationFailureReason: {1}. More details: {2}",
                         Prefix(), Platform::StoreInitializationFailureName(reason), details));
    // The exception surfaces at the await in InnerInitializeEnginePurchasing, which counts it as a
    // failed attempt and may try again.
    if (S().initializeTaskCompletionSource) {
        S().initializeTaskCompletionSource->TrySetException(InitializeFailedException(reason, details));
    }
}

// Requests the local products that the store has not loaded yet. It calls itself again on failure,
// both from the failure callback and when the request throws, and the counter ends that chain.
void InAppDetailedStoreListener::FetchAdditionalProducts() {
    auto& s = S();
    if (!s.storeController) {
        LogError(Prefix() + " StoreController is null. Cannot fetch additional products.");
        return;
    }
    s.fetchingAdditionalProductsCount += 1;
    // Calls one to four go on to the store; the fifth sets the counter to zero and stops. That
    // makes one request and at most three retries in a chain.
    if (s.fetchingAdditionalProductsCount > 4) {
        s.fetchingAdditionalProductsCount = 0;
        LogError(Prefix() + " FetchAdditionalProducts called more than 4 times. This should not happen.");
        return;
    }
    if (s.localNativeProducts.empty()) {
        return;
    }
    // Works on a copy, since the full list is needed for the check after the fetch and for a
    // retry. With A and B listed and A already loaded, only B is requested.
    std::vector<LocalNativeProduct> remaining = s.localNativeProducts;
    std::erase_if(remaining, [&s](const LocalNativeProduct& product) {
        const auto loaded = s.storeController->WithId(product.Id);
        return loaded && !loaded->definition.id.empty();
    });
    std::vector<Platform::StoreProductDefinition> definitions;
    for (const auto& product : remaining) {
        definitions.push_back(Definition(product));
    }
    s.isFetchingAdditionalProducts = true;
    // The callbacks hold a weak reference and so do not keep the listener alive by themselves. The
    // shared state is updated either way; only the retry needs the instance.
    std::weak_ptr<InAppDetailedStoreListener> weak = weak_from_this();
    try {
        s.storeController->FetchAdditionalProducts(
            std::move(definitions),
            [weak] {
                S().isFetchingAdditionalProducts = false;
                // The state may have been reset while the request was out, so the controller is
                // tested again before use.
                if (!S().storeController) {
                    return;
                }
                for (const auto& product : S().preloadNativeProducts) {
                    if (!S().storeController->WithId(product.Id)) {
                        LogError(Prefix() + " Product '" + product.Id +
                                 "' from preloaded products is not loaded in the storeController. This "
                                 "should not happen.");
                    }
                }
                for (const auto& product : S().localNativeProducts) {
                    if (!S().storeController->WithId(product.Id)) {
                        LogError(Prefix() + " Product '" + product.Id +
                                 "' from additional products is not loaded in the storeController. This "
                                 "should not happen.");
                    }
                }
            },
            [weak](Platform::StoreInitializationFailureReason reason, const std::string& message) {
                S().isFetchingAdditionalProducts = false;
                LogError(Prefix() + " Fetching failed for the specified reason: " +
                         Platform::StoreInitializationFailureName(reason) + ", error message: " + message);
                if (auto self = weak.lock()) {
                    self->FetchAdditionalProducts();
                }
            });
    } catch (const std::exception& e) {
        LogError(fmt::format(
            "{0} An exception occurred while calling storeController fetching additional products. "
            "Exception: {1}",
            Prefix(), e.what()));
        FetchAdditionalProducts();
    }
}

// An empty string is the answer for each failure: not connected, unknown product, or no price
// text.
std::string InAppDetailedStoreListener::TryGetLocalizedPrice(const std::string& productId) {
    if (!IsInitialized()) {
        LogError(Prefix() + " TryGetLocalizedPrice failed. Purchasing is not initialised.");
        return {};
    }
    const auto product = S().storeController->WithId(productId);
    if (!product) {
        LogError(Prefix() + " TryGetLocalizedPrice failed. The product with id '" + productId +
                 "' is not found.");
        return {};
    }
    // Being unavailable is logged but does not end the lookup, so the price can still be returned.
    if (!product->availableToPurchase) {
        LogError(Prefix() + " TryGetLocalizedPrice: The product '" + productId +
                 "' is not available to purchase.");
    }
    if (product->localizedPriceString.empty()) {
        LogError(Prefix() + " TryGetLocalizedPrice failed. The product '" + productId +
                 "' localized price string is null or empty.");
        return {};
    }
    return product->localizedPriceString;
}

bool InAppDetailedStoreListener::HasBeenPurchased(const std::string& productId) {
    if (!IsInitialized()) {
        LogError(Prefix() + " HasBeenPurchased failed. Purchasing is not initialised.");
        return false;
    }
    const auto product = S().storeController->WithId(productId);
    if (!product) {
        LogError(Prefix() + " HasBeenPurchased failed. The product with id '" + productId +
                 "' is not found.");
        return false;
    }
    // A consumable can be bought again, so it counts as not purchased even if the store holds a
    // receipt for it.
    if (product->definition.type == Platform::StoreProductType::Consumable) {
        return false;
    }
    return product->hasReceipt;
}

// Connects first if needed, claims the single purchase slot, asks the store and waits for the
// receipt or a failure. The transaction is still pending when the receipt is returned; the caller
// confirms it through ConfirmPendingPurchase.
Platform::Task<Receipt> InAppDetailedStoreListener::BuyProduct(std::string productId,
                                                               float buyProductTimeoutSeconds) {
    auto self = shared_from_this();
    if (!IsInitialized()) {
        auto inner = self->InnerInitializeEnginePurchasing();
        // The limit applies to this wait and to the purchase wait separately: with 30 seconds and
        // no connection yet, the two together can take about 60.
        auto bounded = Utils::TaskExtensions::TimeoutAfter(inner, buyProductTimeoutSeconds, true, true, true);
        co_await bounded;
        if (!IsInitialized()) {
            throw Platform::InvalidOperationException(
                NotInitializedMessage("Purchasing product " + productId));
        }
    }
    auto& s = S();
    // Tested after the connection wait, during which another caller may have started a purchase.
    // No co_await stands between this test and the claim below, so on the main thread nobody can
    // slip in between.
    if (s.buyProductTaskCompletionSource) {
        // Put in its place, the running purchase's receipt would answer this one and the running one would
        // time out with its charge unreported: the store allows one purchase at a time, and so do we.
        const std::string message = Prefix() + " Error on BuyProduct. A purchase is already in progress.";
        LogError(message);
        throw PurchaseFailedException("ExistingPurchasePending", message);
    }
    if (s.currentPurchaseProduct) {
        LogError(Prefix() + " Error on BuyProduct. Previous purchase product was not properly disposed.");
    }
    const auto product = s.storeController->WithId(productId);
    if (!product || !product->availableToPurchase) {
        // Collected for the error text only. If reading the list fails, "error" takes its place
        // and the refusal itself is still reported.
        std::string available;
        try {
            for (const auto& entry : s.storeController->Products()) {
                if (entry.availableToPurchase) {
                    available += (available.empty() ? "" : ",") + entry.definition.id;
                }
            }
        } catch (const std::exception& e) {
            LogError(fmt::format(
                "{0} Error on BuyProduct. Error on getting the available products list. Exception: {1}",
                Prefix(), e.what()));
            available = "error";
        }
        // The value in brackets answers "not in the catalogue": "True" for an unknown id, "False"
        // for a known product that cannot be bought now.
        const std::string message = fmt::format("{0} BuyProduct: FAIL! Product id: {1}. Not purchasing "
                                                "product, either is not found in catalogue ({2}) or "
                                                "is not available for purchase! Available products: {3}",
                                                Prefix(), productId, product ? "False" : "True", available);
        LogError(message);
        throw Platform::InvalidOperationException(message);
    }
    // Product and source are in place before InitiatePurchase, since the store's answer is matched
    // against them.
    s.currentPurchaseProduct = product;
    s.buyProductTaskCompletionSource.emplace();
    auto purchase = s.buyProductTaskCompletionSource->Task();
    s.storeController->InitiatePurchase(productId);
    Receipt receipt;
    // The exception is kept until the clean-up is done, so a timeout or a store failure frees the
    // slot just as a receipt does.
    std::exception_ptr failure;
    try {
        auto bounded =
            Utils::TaskExtensions::TimeoutAfter(purchase, buyProductTimeoutSeconds, true, true, true);
        receipt = co_await bounded;
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared before the release, so that a delivery callback starting another purchase finds the
    // slot free. A receipt that comes after a timeout finds no purchase waiting and takes the
    // delivery path instead.
    S().currentPurchaseProduct.reset();
    S().buyProductTaskCompletionSource.reset();
    self->ReleaseDeferredDeliveries();
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return receipt;
}

// Does nothing when no purchase waits. Otherwise the exception ends the wait in BuyProduct, which
// rethrows it after its clean-up.
void InAppDetailedStoreListener::FailBuy(const std::string& reason, const std::string& message) {
    if (S().buyProductTaskCompletionSource) {
        S().buyProductTaskCompletionSource->TrySetException(PurchaseFailedException(reason, message));
    }
}

// Checks and reads the receipt, then leaves the hand-over to work posted to the main thread.
// Complete is returned in one case, a non-consumable already processed; the other paths return
// Pending and leave the transaction open.
Platform::StoreProcessingResult
InAppDetailedStoreListener::ProcessPurchase(const Platform::StoreProduct& product) {
    auto& s = S();
    const std::string& id = product.definition.id;
    // What cannot be read stays unfinished at the store: it is never lost.
    if (id.empty()) {
        const std::string message = Prefix() + " ProcessPurchase: purchase product definition is null";
        LogError(message);
        FailBuy("Unknown", message);
        return Platform::StoreProcessingResult::Pending;
    }
    if (product.receipt.empty()) {
        const std::string message = Prefix() + " ProcessPurchase: purchaseProduct.receipt is null or empty";
        LogError(message);
        FailBuy("Unknown", message);
        return Platform::StoreProcessingResult::Pending;
    }
    // False when no purchase runs. While A is being bought, a receipt for B is logged and
    // deferred, and A's purchase goes on waiting.
    const bool unexpected = s.currentPurchaseProduct && s.currentPurchaseProduct->definition.id != id;
    if (unexpected) {
        LogError(Prefix() + " ProcessPurchase: Unexpected product was purchased. Product: '" + id +
                 "' Expected product: '" + s.currentPurchaseProduct->definition.id + "'");
    }
    Receipt receipt;
    try {
        receipt =
            std::make_shared<NativePurchaseReceipt>(NativePurchaseReceipt::FromReceiptText(product.receipt));
    } catch (const std::exception& e) {
        // The reader's errors never quote the receipt.
        const std::string message =
            fmt::format("{0} Exception on ProcessPurchase deserialize purchase receipt. Exception: {1}",
                        Prefix(), e.what());
        LogError(message);
        // An unreadable receipt of another product must not end the purchase that is running.
        if (!unexpected) {
            FailBuy("Unknown", message);
        }
        return Platform::StoreProcessingResult::Pending;
    }
    // Id and type come from the store's product and replace whatever the receipt text gave;
    // ConfirmPendingPurchase looks the product up by this id.
    receipt->ProductID = id;
    receipt->ProductType = static_cast<::VIDazedize::Payments::ProductType>(product.definition.type);
    if (receipt->ProductType == ::VIDazedize::Payments::ProductType::NonConsumable &&
        s.processedNonConsumableProductIds.contains(id)) {
        return Platform::StoreProcessingResult::Complete;
    }
    if (unexpected) {
        s.deferredDeliveries.push_back(std::move(receipt));
        return Platform::StoreProcessingResult::Pending;
    }
    std::weak_ptr<InAppDetailedStoreListener> weak = weak_from_this();
    // The state is read anew when the posted work runs, because the purchase may have ended or
    // another may have begun since the receipt came.
    Platform::Application::Current().PostToMainThread([weak, receipt] {
        auto& state = S();
        // Matched by product id, not by transaction: a receipt for the product now being bought
        // answers that purchase.
        const bool forCurrent = state.buyProductTaskCompletionSource && state.currentPurchaseProduct &&
                                state.currentPurchaseProduct->definition.id == receipt->ProductID;
        if (forCurrent) {
            try {
                state.buyProductTaskCompletionSource->TrySetResult(receipt);
            } catch (const std::exception& e) {
                LogError(
                    fmt::format("{0} Exception on ProcessPurchase completing purchase task. Exception: {1}",
                                Prefix(), e.what()));
            }
            return;
        }
        if (state.currentPurchaseProduct) {
            // Another product's purchase runs meanwhile: this one waits for it to end.
            state.deferredDeliveries.push_back(receipt);
            return;
        }
        // If the listener is gone the receipt is dropped here, while the Pending answer has left
        // its transaction open at the store.
        if (auto self = weak.lock()) {
            self->HandToDeliveryPath(receipt);
        }
    });
    return Platform::StoreProcessingResult::Pending;
}

void InAppDetailedStoreListener::HandToDeliveryPath(Receipt receipt) {
    if (!S().processPurchaseComplete) {
        // No service bound (between a restart's disposal and the next start): held for the next one.
        S().deferredDeliveries.push_back(std::move(receipt));
        return;
    }
    // An exception from the callback stops here, so one failing receipt does not keep
    // ReleaseDeferredDeliveries from handing on the rest.
    try {
        S().processPurchaseComplete(std::move(receipt));
    } catch (const std::exception& e) {
        LogError(
            fmt::format("{0} An exception occurred in the process-purchase-complete callback. Exception: {1}",
                        Prefix(), e.what()));
    }
}

void InAppDetailedStoreListener::ReleaseDeferredDeliveries() {
    // Without a callback the receipts would only be put back into the list, so it is left as it
    // is.
    if (!S().processPurchaseComplete) {
        return;
    }
    // The list is moved out before the loop, because HandToDeliveryPath may append to it again,
    // for instance when a callback detaches itself midway. Such receipts wait for the next
    // release.
    auto deferred = std::move(S().deferredDeliveries);
    S().deferredDeliveries.clear();
    for (auto& receipt : deferred) {
        HandToDeliveryPath(std::move(receipt));
    }
}

void InAppDetailedStoreListener::DetachProcessPurchaseComplete() {
    // A new service may already have bound its callback when the old one detaches; the address
    // comparison keeps that newer binding.
    if (S().callbackOwner == this) {
        S().processPurchaseComplete = nullptr;
        S().callbackOwner = nullptr;
    }
}

void InAppDetailedStoreListener::OnPurchaseFailed(const Platform::StoreProduct& product,
                                                  const Platform::StorePurchaseFailureDescription& failure) {
    auto& s = S();
    // A failure of another product leaves the running purchase waiting for its own answer.
    if (s.currentPurchaseProduct && s.currentPurchaseProduct->definition.id != product.definition.id) {
        LogError(Prefix() + " OnPurchaseFailed: Unexpected product purchase fail. Product: '" +
                 product.definition.id + "' Expected product: '" + s.currentPurchaseProduct->definition.id +
                 "'");
        return;
    }
    if (!s.buyProductTaskCompletionSource) {
        return;
    }
    try {
        // The store's reason name becomes the reason of the PurchaseFailedException that
        // BuyProduct's caller receives.
        FailBuy(Platform::StorePurchaseFailureName(failure.reason),
                failure.message.empty() ? "null" : failure.message);
    } catch (const std::exception& e) {
        LogError(fmt::format(
            "{0} Exception on PurchaseFailed completing purchase task with failure. Exception: {1}", Prefix(),
            e.what()));
    }
}

// Each unmet condition throws before the store is called, so an exception from these checks means
// that the transaction was not closed.
void InAppDetailedStoreListener::ConfirmPendingPurchase(const Receipt& purchaseReceipt) {
    if (!IsInitialized()) {
        throw Platform::InvalidOperationException(NotInitializedMessage("Confirming pending purchase"));
    }
    if (!purchaseReceipt) {
        throw Platform::InvalidOperationException(
            "Confirming pending purchase failed. Purchase receipt is null.");
    }
    const std::string& id = purchaseReceipt->ProductID;
    if (id.empty()) {
        throw Platform::InvalidOperationException(
            "Confirming pending purchase failed. Product id is null or empty.");
    }
    if (purchaseReceipt->TransactionID.empty()) {
        // Without it the store could only guess which open charge of the product is meant.
        throw Platform::InvalidOperationException(
            "Confirming pending purchase failed. Transaction id is null or empty.");
    }
    const auto product = S().storeController->WithId(id);
    if (!product) {
        throw Platform::InvalidOperationException(
            "Confirming pending purchase failed. Not purchasing product, is not found in catalogue.");
    }
    if (!product->availableToPurchase) {
        throw Platform::InvalidOperationException("Confirming pending purchase failed. Purchasing product is "
                                                  "not available for purchase. Product id: " +
                                                  id + ".");
    }
    S().storeController->ConfirmPendingPurchase(id, purchaseReceipt->TransactionID);
    // Noted only after the store call has returned, so a call that throws leaves the id unlisted.
    // A later delivery of this product is then answered with Complete. Consumables are left out,
    // because the same id can be bought again.
    if (product->definition.type == Platform::StoreProductType::NonConsumable) {
        S().processedNonConsumableProductIds.insert(id);
    }
}

void InAppDetailedStoreListener::RestorePurchases(std::function<void(bool)> callback) {
    // Without a callback nothing is restored, not even silently.
    if (!callback) {
        return;
    }
    // Off iOS or without a connection, the callback gets false before this method returns.
    if (!IsInitialized() || Core::PlatformUtils::CurrentPlatform() != Core::PlatformEnums::Platform::iOS) {
        callback(false);
        return;
    }
    // The callback is captured by copy, so it is still there if the store answers after this
    // method has returned.
    S().storeController->RestoreTransactions([callback](bool result, const std::string& message) {
        if (!result) {
            LogError("Failed to restore purchases " + message);
        }
        callback(result);
    });
}

} // namespace VIDazedize::Payments
