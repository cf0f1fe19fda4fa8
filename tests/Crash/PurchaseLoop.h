#pragma once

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

// The child: starts the saved-data, currencies and in-app purchase managers as the game does, lets the
// store deliver what it still holds, then, when `buy` is set, writes "ready <coins>" and buys the coin pack,
// writing "bought <coins>" when it has been credited, and idles until it is killed. Without `buy` it writes
// "settled <coins> <left>" once nothing is left to settle (<left>: purchases the store still holds plus a
// remembered pending option) and returns 0. Any other end returns a code above 0.
int RunPurchaseLoop(const PurchaseChildSetup& setup, bool buy);

} // namespace CrashTests
