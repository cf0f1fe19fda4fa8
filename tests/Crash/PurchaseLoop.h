#pragma once

#include <optional>
#include <string>

namespace CrashTests {

// What the parent hands the purchasing child: where the game's and the store's files are, the backend
// stand-in the parent runs, and the keys it shares with it.
struct PurchaseChildSetup {
    std::string folder;     // the game's data under folder/game, the store's books under folder/store
    std::string baseUrl;    // the stand-in's address
    std::string caBundle;   // its certificate
    std::string token;      // the player's bearer token
    std::string receiptKey; // what the store signs its receipts with
};

inline constexpr const char* PurchaseOptionId = "topup-coins-small";
inline constexpr const char* NoAdsOptionId = "topup-no-ads";

// What the child does once it has settled what the store still holds. Every mode but Settle writes
// "ready <coins>" first and idles at the end until it is killed.
enum class PurchaseMode {
    Settle,      // writes "settled <coins> <left> <adsRemoved>" and returns 0
    Buy,         // buys the coin pack, writing "bought <coins>" when it has been credited
    TwoPending,  // two charges of the coin pack made while the game was away, delivered at the start
    FailThenBuy, // the first buy's validation fails (a refused token), then the pack is bought again
    TwoStarts,   // two starts in one frame: the ad removal (while never charged) and the coin pack
};
// The mode named on the command line ("settle", "buy", "two-pending", "fail-then-buy", "two-starts"); none
// for another word.
std::optional<PurchaseMode> PurchaseModeNamed(const std::string& name);

// The child: starts the saved-data, currencies and in-app purchase managers as the game does (with the
// purchased-feature mediator and, in the ad manager's place, a listener that saves an ad removal as it
// does), lets the store deliver what it still holds and settles it, then runs the mode. <left>: purchases
// the store still holds, a remembered pending option and features still owed; <adsRemoved>: 1 when the
// saved record has the ads removed for good. Any other end returns a code above 0.
int RunPurchaseLoop(const PurchaseChildSetup& setup, PurchaseMode mode);

} // namespace CrashTests
