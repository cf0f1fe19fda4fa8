#include "Platform/Backend/PaymentRoutes.h"

#include "Platform/Backend/HttpLib.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Sdk/Store.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/PackagedAssets.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace Platform::Backend {

namespace {

constexpr const char* JsonType = "application/json";

void AnswerMessage(httplib::Response& res, int status, const std::string& message) {
    res.status = status;
    res.set_content(nlohmann::json{{"Message", message}}.dump(), JsonType);
}

const std::string* TextMember(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

// The store product id of the top-up option on the platform (1 Android, 2 iOS), or null.
const std::string* ProductIdOf(const nlohmann::json& option, int platform) {
    const auto model = option.find(platform == 2 ? "AppleInAppPurchaseModel" : "GoogleInAppPurchaseModel");
    if (model == option.end() || !model->is_object()) {
        return nullptr;
    }
    return TextMember(*model, "ProductId");
}

} // namespace

void PaymentRoutes::Load() {
    std::string balances = PackagedAssets::ReadAllText(BalancesFixturePath);
    if (!nlohmann::json::parse(balances, nullptr, false).is_object()) {
        throw ArgumentException("The balances fixture is not a JSON object.");
    }
    std::string topUp = PackagedAssets::ReadAllText(TopUpFixturePath);
    if (!nlohmann::json::parse(topUp, nullptr, false).is_array()) {
        throw ArgumentException("The top-up fixture is not a JSON array.");
    }
    std::lock_guard guard(_lock);
    _balances = std::move(balances);
    _topUp = std::move(topUp);
}

void PaymentRoutes::Register(httplib::Server& server, const RouteWrapper& wrap) {
    server.Get(R"(/dev/bank/balances/([^/?]+))",
               wrap(Balances, false,
                    [this](const httplib::Request& req, const std::optional<std::string>& userId,
                           httplib::Response& res) { ServeBalances(req, userId, res); }));
    server.Get(R"(/dev/topup/([^/?]+))",
               wrap(TopUpList, false,
                    [this](const httplib::Request& req, const std::optional<std::string>&,
                           httplib::Response& res) { ServeTopUp(req, res); }));
    server.Post("/dev/bank/internal/process/inAppPurchase",
                wrap(ValidatePurchase, false,
                     [this](const httplib::Request& req, const std::optional<std::string>& userId,
                            httplib::Response& res) { Validate(req, userId, res); }));
}

void PaymentRoutes::ServeBalances(const httplib::Request& req, const std::optional<std::string>& userId,
                                  httplib::Response& res) {
    if (!userId || httplib::detail::decode_url(req.matches[1].str(), false) != *userId) {
        AnswerMessage(res, 403, "The balances are not the caller's.");
        return;
    }
    std::lock_guard guard(_lock);
    res.status = 200;
    res.set_content(_balancesResponse.value_or(_balances), JsonType);
}

void PaymentRoutes::ServeTopUp(const httplib::Request& req, httplib::Response& res) {
    const std::string platform = req.matches[1].str();
    if (platform != "Android" && platform != "iOS") {
        AnswerMessage(res, 404, "Unknown platform.");
        return;
    }
    if (req.get_param_value("topUpType") != "0" || req.get_param_value("topUpProvider") != "1") {
        AnswerMessage(res, 400, "Only in-app purchase top-ups are served.");
        return;
    }
    std::lock_guard guard(_lock);
    res.status = 200;
    res.set_content(_topUpResponse.value_or(_topUp), JsonType);
}

void PaymentRoutes::Validate(const httplib::Request& req, const std::optional<std::string>& userId,
                             httplib::Response& res) {
    const auto body = nlohmann::json::parse(req.body, nullptr, false);
    if (!body.is_object()) {
        AnswerMessage(res, 400, "The body is not a JSON object.");
        return;
    }
    const std::string* settingId = TextMember(body, "TopUpSettingId");
    const std::string* transactionId = TextMember(body, "ExternalTransactionId");
    const std::string* payload = TextMember(body, "PayloadJson");
    const auto provider = body.find("TopUpProvider");
    const auto platformField = body.find("Platform");
    if (!settingId || !transactionId || transactionId->empty() || !payload || provider == body.end() ||
        !provider->is_number_integer() || provider->get<int>() != 1 || platformField == body.end() ||
        !platformField->is_number_integer()) {
        AnswerMessage(res, 400, "The purchase request is not valid.");
        return;
    }
    const int platform = platformField->get<int>();
    const auto clientIsTest = body.find("IsTest");

    std::lock_guard guard(_lock);
    _validations[*transactionId] += 1;
    // Verified before anything is said about the transaction: a known id alone proves nothing.
    const auto receipt = LocalStore::VerifyPayload(_receiptKey, *payload);
    if (!receipt || receipt->TransactionId != *transactionId) {
        AnswerMessage(res, 400, "The receipt is not valid.");
        return;
    }
    const auto options = nlohmann::json::parse(_topUpResponse.value_or(_topUp), nullptr, false);
    const nlohmann::json* option = nullptr;
    if (options.is_array()) {
        for (const auto& entry : options) {
            const std::string* id = entry.is_object() ? TextMember(entry, "Id") : nullptr;
            if (id && *id == *settingId) {
                option = &entry;
                break;
            }
        }
    }
    const std::string* productId = option ? ProductIdOf(*option, platform) : nullptr;
    if (!productId || *productId != receipt->ProductId) {
        AnswerMessage(res, 400, "The receipt is not for that top-up.");
        return;
    }
    if (!userId || userId->empty()) {
        AnswerMessage(res, 403, "The purchase has no user.");
        return;
    }
    for (const auto& processed : _processed) {
        if (processed.TransactionId != *transactionId) {
            continue;
        }
        // "Already processed" only to the user it was processed for, and for the same top-up.
        if (processed.UserId != *userId) {
            AnswerMessage(res, 403, "The transaction is not the caller's.");
        } else if (processed.TopUpSettingId != *settingId) {
            AnswerMessage(res, 400, "The transaction was processed for another top-up.");
        } else {
            res.status = 409;
            res.set_content(DuplicateMessage, "text/plain");
        }
        return;
    }
    ProcessedPurchase processed;
    processed.TransactionId = *transactionId;
    processed.UserId = *userId;
    processed.TopUpSettingId = *settingId;
    processed.ProductId = receipt->ProductId;
    processed.IsTest = receipt->IsTest;
    processed.ClientIsTest =
        clientIsTest != body.end() && clientIsTest->is_boolean() && clientIsTest->get<bool>();
    _processed.push_back(std::move(processed));
    try {
        WriteLedgerLocked();
    } catch (const std::exception&) {
        // Not processed after all: the client keeps the purchase pending and asks again.
        _processed.pop_back();
        AnswerMessage(res, 503, "The bank is not available.");
        return;
    }
    AnswerMessage(res, 200, "Processed.");
}

void PaymentRoutes::WriteLedgerLocked() const {
    if (_ledgerPath.empty()) {
        return;
    }
    nlohmann::json ledger = nlohmann::json::array();
    for (const auto& processed : _processed) {
        ledger.push_back({{"TransactionId", processed.TransactionId},
                          {"UserId", processed.UserId},
                          {"TopUpSettingId", processed.TopUpSettingId},
                          {"ProductId", processed.ProductId},
                          {"IsTest", processed.IsTest},
                          {"ClientIsTest", processed.ClientIsTest}});
    }
    Files::WriteAllText(_ledgerPath, ledger.dump());
}

void PaymentRoutes::SetReceiptKey(std::string key) {
    std::lock_guard guard(_lock);
    _receiptKey = std::move(key);
}

void PaymentRoutes::SetLedgerPath(std::string path) {
    std::vector<ProcessedPurchase> processed;
    if (!path.empty() && Files::Exists(path)) {
        const auto ledger = nlohmann::json::parse(Files::ReadAllText(path), nullptr, false);
        if (!ledger.is_array()) {
            throw IOException("The bank's ledger cannot be read.");
        }
        for (const auto& entry : ledger) {
            if (!entry.is_object()) {
                throw IOException("The bank's ledger cannot be read.");
            }
            ProcessedPurchase item;
            item.TransactionId = entry.value("TransactionId", "");
            item.UserId = entry.value("UserId", "");
            item.TopUpSettingId = entry.value("TopUpSettingId", "");
            item.ProductId = entry.value("ProductId", "");
            item.IsTest = entry.value("IsTest", false);
            item.ClientIsTest = entry.value("ClientIsTest", false);
            processed.push_back(std::move(item));
        }
    }
    std::lock_guard guard(_lock);
    _ledgerPath = std::move(path);
    _processed = std::move(processed);
}

std::vector<PaymentRoutes::ProcessedPurchase> PaymentRoutes::Processed() const {
    std::lock_guard guard(_lock);
    return _processed;
}

int PaymentRoutes::ValidationCount(std::string_view transactionId) const {
    std::lock_guard guard(_lock);
    const auto it = _validations.find(transactionId);
    return it == _validations.end() ? 0 : it->second;
}

void PaymentRoutes::SetBalancesResponse(std::optional<std::string> body) {
    std::lock_guard guard(_lock);
    _balancesResponse = std::move(body);
}

void PaymentRoutes::SetTopUpResponse(std::optional<std::string> body) {
    std::lock_guard guard(_lock);
    _topUpResponse = std::move(body);
}

void PaymentRoutes::Reset() {
    std::lock_guard guard(_lock);
    _balancesResponse.reset();
    _topUpResponse.reset();
    _validations.clear();
}

} // namespace Platform::Backend
