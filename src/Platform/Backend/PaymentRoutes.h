#pragma once

#include "Platform/Backend/BackendRoute.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Backend {

// The backend stand-in's bank, owned by BackendServer (its routes take the server's usual hooks by name):
//   GET  /dev/bank/balances/{userId}            a new player's balances (BalancesFixturePath); the path's
//                                               user must be the token's, else 403.
//   GET  /dev/topup/{Android|iOS}?topUpType=0&topUpProvider=1   the top-up list (TopUpFixturePath).
//   POST /dev/bank/internal/process/inAppPurchase   validates a store receipt: the payload must carry the
//        store's signature (LocalStore::VerifyPayload with the receipt key), name the transaction sent and
//        the store product of the named top-up option; the user comes from the token and the test status
//        from the payload (the client's IsTest is kept beside it, never believed). The first request of a
//        transaction is processed (2xx); a later one that passes the same checks answers 409 "Transaction
//        already processed." when it comes from the user it was processed for with the same top-up (403 for
//        another user, 400 for another top-up). Nothing is said of a transaction before its receipt holds.
// Processed transactions are kept in the ledger file when one is set, written before the answer goes out,
// so a restarted game (or a restarted stand-in given the same file) meets the same bank. Thread-safe;
// nothing is logged.
class PaymentRoutes {
public:
    static constexpr const char* Balances = "Balances";
    static constexpr const char* TopUpList = "TopUpList";
    static constexpr const char* ValidatePurchase = "ValidateInAppPurchase";
    static constexpr const char* BalancesFixturePath = "backend/balances.json";
    static constexpr const char* TopUpFixturePath = "backend/topup.json";
    static constexpr const char* DuplicateMessage = "Transaction already processed.";

    struct ProcessedPurchase {
        std::string TransactionId;
        std::string UserId;
        std::string TopUpSettingId;
        std::string ProductId;
        bool IsTest = false;       // what the receipt says
        bool ClientIsTest = false; // what the client claimed
    };

    // Reads the fixtures. Throws IOException when one is missing, ArgumentException when the balances are
    // not a JSON object or the top-up list not a JSON array.
    void Load();
    void Register(httplib::Server& server, const RouteWrapper& wrap);

    // The key the store signs its payloads with (LocalStore::ReceiptKey); empty: every receipt is refused.
    void SetReceiptKey(std::string key);
    // Where processed transactions are kept; the file's ledger is read now (a missing file is an empty
    // ledger). Empty: memory only. Throws IOException for a file that cannot be read as a ledger.
    void SetLedgerPath(std::string path);

    // --- test hooks
    std::vector<ProcessedPurchase> Processed() const;
    // How many validation requests named the transaction (accepted and refused alike).
    int ValidationCount(std::string_view transactionId) const;
    void SetBalancesResponse(std::optional<std::string> body);
    void SetTopUpResponse(std::optional<std::string> body);
    // Clears the answers set by tests; the ledger stays.
    void Reset();

private:
    void ServeBalances(const httplib::Request& req, const std::optional<std::string>& userId,
                       httplib::Response& res);
    void ServeTopUp(const httplib::Request& req, httplib::Response& res);
    void Validate(const httplib::Request& req, const std::optional<std::string>& userId,
                  httplib::Response& res);
    void WriteLedgerLocked() const;

    mutable std::mutex _lock;
    std::string _balances;
    std::string _topUp;
    std::optional<std::string> _balancesResponse;
    std::optional<std::string> _topUpResponse;
    std::string _receiptKey;
    std::string _ledgerPath;
    std::vector<ProcessedPurchase> _processed;
    std::map<std::string, int, std::less<>> _validations;
};

} // namespace Platform::Backend
