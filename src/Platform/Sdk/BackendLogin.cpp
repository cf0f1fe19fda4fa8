#include "Platform/Sdk/BackendLogin.h"

#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/Crypto.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/TextCase.h"
#include "Platform/Storage/Files.h"

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace Platform {

std::string BackendLoginError::GenerateErrorReport() const {
    return ApiEndpoint.empty() ? ErrorMessage : ApiEndpoint + ": " + ErrorMessage;
}

// --- the service the game uses ------------------------------------------------------------------------

namespace {

std::mutex& CurrentLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<BackendLogin>& CurrentService() {
    static std::shared_ptr<BackendLogin> service;
    return service;
}

} // namespace

std::shared_ptr<BackendLogin> BackendLogin::Current() {
    std::lock_guard lock(CurrentLock());
    if (!CurrentService()) {
        CurrentService() = std::make_shared<LocalBackendLogin>();
    }
    return CurrentService();
}

void BackendLogin::SetCurrent(std::shared_ptr<BackendLogin> service) {
    std::lock_guard lock(CurrentLock());
    CurrentService() = std::move(service);
}

void BackendLogin::ResetForTests() {
    SetCurrent(nullptr);
}

// --- signed session tickets ------------------------------------------------------------------------

namespace {

std::string HmacHex(std::string_view key, std::string_view data) {
    return Crypto::HmacSha256Hex(key, data);
}

bool IsIdText(std::string_view text) {
    return !text.empty() && text.size() <= 64 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

std::int64_t UnixSeconds(std::chrono::system_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

// "<player id>.<entity id>.<expiry, Unix seconds>.<nonce>.<HMAC-SHA256 of what comes before>"
std::string SignTicket(std::string_view key, const std::string& playFabId, const std::string& entityId,
                       std::chrono::system_clock::time_point expires) {
    const std::string payload =
        playFabId + "." + entityId + "." + std::to_string(UnixSeconds(expires)) + "." + Crypto::RandomHex(16);
    return payload + "." + HmacHex(key, payload);
}

} // namespace

std::optional<BackendAccountInfo>
BackendLogin::VerifySessionTicket(std::string_view key, std::string_view sessionTicket,
                                  std::chrono::system_clock::time_point now) {
    if (key.empty() || sessionTicket.size() > 512) {
        return std::nullopt;
    }
    std::array<std::string_view, 5> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t dot = i + 1 < parts.size() ? sessionTicket.find('.', start) : sessionTicket.size();
        if (dot == std::string_view::npos) {
            return std::nullopt;
        }
        parts[i] = sessionTicket.substr(start, dot - start);
        if (!IsIdText(parts[i])) {
            return std::nullopt;
        }
        start = dot + 1;
    }
    const std::string_view payload = sessionTicket.substr(0, sessionTicket.size() - parts[4].size() - 1);
    const std::string expected = HmacHex(key, payload);
    if (parts[4].size() != expected.size() ||
        CRYPTO_memcmp(parts[4].data(), expected.data(), expected.size()) != 0) {
        return std::nullopt;
    }
    std::int64_t expires = 0;
    const auto [end, error] = std::from_chars(parts[2].data(), parts[2].data() + parts[2].size(), expires);
    if (error != std::errc() || end != parts[2].data() + parts[2].size() || expires <= UnixSeconds(now)) {
        return std::nullopt;
    }
    return BackendAccountInfo{std::string(parts[0]), std::string(parts[1]), std::nullopt, std::nullopt};
}

// --- the stand-in -------------------------------------------------------------------------------------

namespace {

constexpr const char* kCustomIdEndpoint = "/Client/LoginWithCustomID";
constexpr const char* kAndroidEndpoint = "/Client/LoginWithAndroidDeviceID";
constexpr const char* kEmailEndpoint = "/Client/LoginWithEmailAddress";
constexpr const char* kSocialEndpoint = "/Client/LoginWithFacebook";
constexpr const char* kCombinedInfoEndpoint = "/Client/GetPlayerCombinedInfo";
constexpr const char* kLinkEndpoint = "/Client/LinkCustomID";
constexpr const char* kAddUsernameEndpoint = "/Client/AddUsernamePassword";

struct Account {
    std::string PlayFabId;
    std::string EntityId;
    std::vector<std::string> CustomIds;
    std::vector<std::string> AndroidDeviceIds;
    // Hashes of the social access tokens that log in to this account.
    std::vector<std::string> SocialTokens;
    std::optional<std::string> Username;
    std::optional<std::string> Email;
    std::string PasswordSalt;
    std::string PasswordHash;
};

bool Holds(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

using Text::ToLowerAscii;
using Text::ToUpperAscii;

BackendLoginError MakeError(int code, std::string name, std::string message, std::string endpoint) {
    return BackendLoginError{code, std::move(name), std::move(message), std::move(endpoint)};
}

nlohmann::json ToJson(const Account& account) {
    nlohmann::json json{
        {"PlayFabId", account.PlayFabId},       {"EntityId", account.EntityId},
        {"CustomIds", account.CustomIds},       {"AndroidDeviceIds", account.AndroidDeviceIds},
        {"SocialTokens", account.SocialTokens}, {"PasswordSalt", account.PasswordSalt},
        {"PasswordHash", account.PasswordHash}};
    json["Username"] = account.Username ? nlohmann::json(*account.Username) : nlohmann::json();
    json["Email"] = account.Email ? nlohmann::json(*account.Email) : nlohmann::json();
    return json;
}

std::optional<std::string> OptionalText(const nlohmann::json& json, const char* name) {
    auto it = json.find(name);
    if (it == json.end() || it->is_null()) {
        return std::nullopt;
    }
    return it->get<std::string>();
}

Account FromJson(const nlohmann::json& json) {
    Account account;
    account.PlayFabId = json.at("PlayFabId").get<std::string>();
    account.EntityId = json.at("EntityId").get<std::string>();
    account.CustomIds = json.value("CustomIds", std::vector<std::string>{});
    account.AndroidDeviceIds = json.value("AndroidDeviceIds", std::vector<std::string>{});
    account.SocialTokens = json.value("SocialTokens", std::vector<std::string>{});
    account.Username = OptionalText(json, "Username");
    account.Email = OptionalText(json, "Email");
    account.PasswordSalt = json.value("PasswordSalt", std::string());
    account.PasswordHash = json.value("PasswordHash", std::string());
    if (account.PlayFabId.empty() || account.EntityId.empty()) {
        throw FormatException("An account without its ids.");
    }
    return account;
}

} // namespace

struct LocalBackendLogin::Impl {
    mutable std::mutex lock;
    std::string folder;
    std::string titleId;
    std::string ticketKey;
    bool loaded = false;
    std::vector<Account> accounts;
    // Live tickets and the player each belongs to.
    std::unordered_map<std::string, std::string> tickets;
    // The player of the client's last login.
    std::optional<std::string> clientPlayer;
    std::map<BackendLoginOperation, std::deque<BackendLoginError>> failures;
    std::vector<Call> calls;

    std::string Path() const { return Files::Combine(folder, AccountsFileName); }
    std::string BackupPath() const {
        return Files::Combine(folder, std::string("Backup_") + AccountsFileName);
    }

    // The file's accounts; throws when it does not read as accounts.
    static std::vector<Account> ReadAccounts(const std::string& path) {
        auto json = nlohmann::json::parse(Files::ReadAllText(path));
        std::vector<Account> read;
        for (const auto& entry : json.at("Accounts")) {
            read.push_back(FromJson(entry));
        }
        return read;
    }

    // One that does not read as accounts is moved aside, never overwritten; false then.
    static bool TryRead(const std::string& path, std::vector<Account>& into) {
        try {
            into = ReadAccounts(path);
            return true;
        } catch (const std::exception&) {
            // The parser's message may quote the file, which holds password hashes: it is not logged.
            Console::LogError("The login service's accounts file could not be read and was moved aside: " +
                              path);
            try {
                Files::Move(path, path + ".corrupt", true);
            } catch (const std::exception& moveError) {
                Console::LogError("The login service's accounts file could not be moved aside: " +
                                  std::string(moveError.what()));
            }
            return false;
        }
    }

    // The files hold each device's login ids and the password hashes: for this user only. A failure is
    // logged, not fatal: the folder may sit on a file system without modes.
    static void MakePrivate(const std::string& path, std::filesystem::perms mode) {
        std::error_code error;
        std::filesystem::permissions(path, mode, std::filesystem::perm_options::replace, error);
        if (error) {
            Console::LogWarning("The login service could not make " + path + " private: " + error.message());
        }
    }

    void MakeFolderPrivate() const {
        using std::filesystem::perms;
        MakePrivate(folder, perms::owner_all);
        for (const std::string& path : {Path(), BackupPath()}) {
            if (Files::Exists(path)) {
                MakePrivate(path, perms::owner_read | perms::owner_write);
            }
        }
    }

    // Reads the file once, or its backup when the file is missing or does not read.
    void LoadLocked() {
        if (loaded) {
            return;
        }
        loaded = true;
        if (!Files::DirectoryExists(folder)) {
            return;
        }
        MakeFolderPrivate();
        const std::string path = Path();
        if (Files::Exists(path) && TryRead(path, accounts)) {
            return;
        }
        const std::string backup = BackupPath();
        if (Files::Exists(backup) && TryRead(backup, accounts)) {
            Console::LogWarning("The login service's accounts were read from the backup: " + backup);
        }
    }

    void SaveLocked() {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& account : accounts) {
            list.push_back(ToJson(account));
        }
        const std::string text = nlohmann::json{{"Accounts", list}}.dump();
        try {
            Files::CreateDirectory(folder);
            MakePrivate(folder, std::filesystem::perms::owner_all); // before the files are written into it
            // Each write replaces its file whole; the backup, written second, holds the same accounts, so
            // either file alone loses none.
            Files::WriteAllText(Path(), text);
            Files::WriteAllText(BackupPath(), text);
            MakeFolderPrivate();
        } catch (const std::exception& e) {
            // The account lives on for this process; the next start does not know it.
            Console::LogError("The login service could not store its accounts: " + std::string(e.what()));
        }
    }

    Account* FindLocked(const std::function<bool(const Account&)>& match) {
        auto it = std::find_if(accounts.begin(), accounts.end(), match);
        return it == accounts.end() ? nullptr : &*it;
    }
    const Account* FindLocked(const std::function<bool(const Account&)>& match) const {
        auto it = std::find_if(accounts.begin(), accounts.end(), match);
        return it == accounts.end() ? nullptr : &*it;
    }

    Account& CreateLocked() {
        Account account;
        // The service's ids: 16 upper-case hexadecimal digits.
        do {
            account.PlayFabId = ToUpperAscii(Crypto::RandomHex(8));
        } while (FindLocked([&](const Account& a) { return a.PlayFabId == account.PlayFabId; }));
        account.EntityId = ToUpperAscii(Crypto::RandomHex(8));
        accounts.push_back(std::move(account));
        return accounts.back();
    }

    BackendLoginResult SessionLocked(const Account& account, bool created,
                                     const BackendLoginInfoRequest& info) {
        BackendLoginResult result;
        result.SessionTicket = SignTicket(ticketKey, account.PlayFabId, account.EntityId,
                                          std::chrono::system_clock::now() + TicketLifetime);
        result.PlayFabId = account.PlayFabId;
        result.EntityId = account.EntityId;
        result.NewlyCreated = created;
        if (info.GetPlayerProfile) {
            result.ProfilePlayerId = account.PlayFabId;
        }
        tickets[result.SessionTicket] = account.PlayFabId;
        clientPlayer = account.PlayFabId;
        return result;
    }

    // Records the call; a scripted failure for it comes back.
    std::optional<BackendLoginError> BeginLocked(BackendLoginOperation operation, std::string detail,
                                                 bool createAccount, const char* endpoint) {
        calls.push_back(Call{operation, std::move(detail), createAccount});
        LoadLocked();
        auto& queued = failures[operation];
        if (queued.empty()) {
            return std::nullopt;
        }
        auto error = std::move(queued.front());
        queued.pop_front();
        if (error.ApiEndpoint.empty()) {
            error.ApiEndpoint = endpoint;
        }
        return error;
    }

    std::optional<BackendLoginError> CheckTitleLocked(const std::string& requested,
                                                      const char* endpoint) const {
        if (requested != titleId) {
            return MakeError(BackendLoginErrors::InvalidTitleId, "InvalidTitleId", "Invalid title id",
                             endpoint);
        }
        return std::nullopt;
    }

    Account* ClientAccountLocked() {
        if (!clientPlayer) {
            return nullptr;
        }
        return FindLocked([&](const Account& a) { return a.PlayFabId == *clientPlayer; });
    }
};

namespace {

// Hands an answer to the main thread, after a frame, as the SDK's would.
template <class Result>
void Deliver(BackendLogin::Success<Result> onSuccess, BackendLogin::Failure onError,
             std::optional<BackendLoginError> error, Result result) {
    Application::Current().PostToMainThread([onSuccess = std::move(onSuccess), onError = std::move(onError),
                                             error = std::move(error), result = std::move(result)] {
        if (error) {
            if (onError) {
                onError(*error);
            }
        } else if (onSuccess) {
            onSuccess(result);
        }
    });
}

} // namespace

std::string LocalBackendLogin::DefaultFolder() {
    std::string data = Files::persistentDataPath();
    while (data.size() > 1 && data.back() == '/') {
        data.pop_back();
    }
    return data + "-login-service";
}

LocalBackendLogin::LocalBackendLogin(std::string folder, std::string titleId, std::string ticketKey)
    : _impl(std::make_shared<Impl>()) {
    _impl->folder = folder.empty() ? DefaultFolder() : std::move(folder);
    _impl->titleId = std::move(titleId);
    _impl->ticketKey = ticketKey.empty() ? Crypto::RandomHex(32) : std::move(ticketKey);
}

LocalBackendLogin::~LocalBackendLogin() = default;

std::string LocalBackendLogin::TitleId() const {
    return _impl->titleId;
}

const std::string& LocalBackendLogin::Folder() const noexcept {
    return _impl->folder;
}

std::string LocalBackendLogin::AccountsPath() const {
    return _impl->Path();
}

const std::string& LocalBackendLogin::TicketKey() const noexcept {
    return _impl->ticketKey;
}

void LocalBackendLogin::LoginWithCustomID(LoginWithCustomIdRequest request,
                                          Success<BackendLoginResult> onSuccess, Failure onError) {
    std::optional<BackendLoginError> error;
    BackendLoginResult result;
    {
        std::lock_guard guard(_impl->lock);
        error = _impl->BeginLocked(BackendLoginOperation::LoginWithCustomID, request.CustomId,
                                   request.CreateAccount, kCustomIdEndpoint);
        if (!error) {
            error = _impl->CheckTitleLocked(request.TitleId, kCustomIdEndpoint);
        }
        if (!error && request.CustomId.empty()) {
            error = MakeError(BackendLoginErrors::InvalidParams, "InvalidParams", "Invalid input parameters",
                              kCustomIdEndpoint);
        }
        if (!error) {
            Account* account =
                _impl->FindLocked([&](const Account& a) { return Holds(a.CustomIds, request.CustomId); });
            bool created = false;
            if (!account && request.CreateAccount) {
                account = &_impl->CreateLocked();
                account->CustomIds.push_back(request.CustomId);
                created = true;
                _impl->SaveLocked();
            }
            if (!account) {
                error = MakeError(BackendLoginErrors::AccountNotFound, "AccountNotFound", "User not found",
                                  kCustomIdEndpoint);
            } else {
                result = _impl->SessionLocked(*account, created, request.InfoRequestParameters);
            }
        }
    }
    Deliver(std::move(onSuccess), std::move(onError), std::move(error), std::move(result));
}

void LocalBackendLogin::LoginWithAndroidDeviceID(LoginWithAndroidDeviceIdRequest request,
                                                 Success<BackendLoginResult> onSuccess, Failure onError) {
    std::optional<BackendLoginError> error;
    BackendLoginResult result;
    {
        std::lock_guard guard(_impl->lock);
        error = _impl->BeginLocked(BackendLoginOperation::LoginWithAndroidDeviceID, request.AndroidDeviceId,
                                   request.CreateAccount, kAndroidEndpoint);
        if (!error) {
            error = _impl->CheckTitleLocked(request.TitleId, kAndroidEndpoint);
        }
        if (!error && request.AndroidDeviceId.empty()) {
            error = MakeError(BackendLoginErrors::InvalidParams, "InvalidParams", "Invalid input parameters",
                              kAndroidEndpoint);
        }
        if (!error) {
            Account* account = _impl->FindLocked(
                [&](const Account& a) { return Holds(a.AndroidDeviceIds, request.AndroidDeviceId); });
            bool created = false;
            if (!account && request.CreateAccount) {
                account = &_impl->CreateLocked();
                account->AndroidDeviceIds.push_back(request.AndroidDeviceId);
                created = true;
                _impl->SaveLocked();
            }
            if (!account) {
                error = MakeError(BackendLoginErrors::AccountNotFound, "AccountNotFound", "User not found",
                                  kAndroidEndpoint);
            } else {
                result = _impl->SessionLocked(*account, created, request.InfoRequestParameters);
            }
        }
    }
    Deliver(std::move(onSuccess), std::move(onError), std::move(error), std::move(result));
}

void LocalBackendLogin::LoginWithEmailAddress(LoginWithEmailAddressRequest request,
                                              Success<BackendLoginResult> onSuccess, Failure onError) {
    std::optional<BackendLoginError> error;
    BackendLoginResult result;
    {
        std::lock_guard guard(_impl->lock);
        error = _impl->BeginLocked(BackendLoginOperation::LoginWithEmailAddress, request.Email, false,
                                   kEmailEndpoint);
        if (!error) {
            error = _impl->CheckTitleLocked(request.TitleId, kEmailEndpoint);
        }
        if (!error) {
            const std::string email = ToLowerAscii(request.Email);
            Account* account = _impl->FindLocked([&](const Account& a) {
                return a.Email && ToLowerAscii(*a.Email) == email && !a.PasswordHash.empty() &&
                       Crypto::Sha256Hex(a.PasswordSalt + request.Password) == a.PasswordHash;
            });
            if (!account) {
                // The same answer for an unknown address and a wrong password.
                error = MakeError(BackendLoginErrors::InvalidEmailOrPassword, "InvalidEmailOrPassword",
                                  "Invalid email address or password", kEmailEndpoint);
            } else {
                result = _impl->SessionLocked(*account, false, request.InfoRequestParameters);
            }
        }
    }
    Deliver(std::move(onSuccess), std::move(onError), std::move(error), std::move(result));
}

void LocalBackendLogin::LoginWithSocialToken(LoginWithSocialTokenRequest request,
                                             Success<BackendLoginResult> onSuccess, Failure onError) {
    std::optional<BackendLoginError> error;
    BackendLoginResult result;
    {
        std::lock_guard guard(_impl->lock);
        error = _impl->BeginLocked(BackendLoginOperation::LoginWithSocialToken, {}, request.CreateAccount,
                                   kSocialEndpoint);
        if (!error) {
            error = _impl->CheckTitleLocked(request.TitleId, kSocialEndpoint);
        }
        if (!error && request.AccessToken.empty()) {
            error = MakeError(BackendLoginErrors::InvalidParams, "InvalidParams", "Invalid input parameters",
                              kSocialEndpoint);
        }
        if (!error) {
            const std::string tokenHash = Crypto::Sha256Hex(request.AccessToken);
            Account* account =
                _impl->FindLocked([&](const Account& a) { return Holds(a.SocialTokens, tokenHash); });
            bool created = false;
            if (!account && request.CreateAccount) {
                account = &_impl->CreateLocked();
                account->SocialTokens.push_back(tokenHash);
                created = true;
                _impl->SaveLocked();
            }
            if (!account) {
                error = MakeError(BackendLoginErrors::AccountNotFound, "AccountNotFound", "User not found",
                                  kSocialEndpoint);
            } else {
                result = _impl->SessionLocked(*account, created, request.InfoRequestParameters);
            }
        }
    }
    Deliver(std::move(onSuccess), std::move(onError), std::move(error), std::move(result));
}

void LocalBackendLogin::GetPlayerCombinedInfo(GetPlayerCombinedInfoRequest request,
                                              Success<GetPlayerCombinedInfoResult> onSuccess,
                                              Failure onError) {
    std::optional<BackendLoginError> error;
    GetPlayerCombinedInfoResult result;
    {
        std::lock_guard guard(_impl->lock);
        error = _impl->BeginLocked(BackendLoginOperation::GetPlayerCombinedInfo, {}, false,
                                   kCombinedInfoEndpoint);
        Account* account = error ? nullptr : _impl->ClientAccountLocked();
        if (!error && !account) {
            error = MakeError(BackendLoginErrors::NotAuthenticated, "NotAuthenticated",
                              "Must be logged in to call this method", kCombinedInfoEndpoint);
        }
        if (!error && request.GetUserAccountInfo) {
            result.AccountInfo =
                BackendAccountInfo{account->PlayFabId, account->EntityId, account->Username, account->Email};
        }
    }
    Deliver(std::move(onSuccess), std::move(onError), std::move(error), std::move(result));
}

void LocalBackendLogin::LinkCustomID(LinkCustomIdRequest request, Success<Empty> onSuccess, Failure onError) {
    std::optional<BackendLoginError> error;
    {
        std::lock_guard guard(_impl->lock);
        error =
            _impl->BeginLocked(BackendLoginOperation::LinkCustomID, request.CustomId, false, kLinkEndpoint);
        Account* account = error ? nullptr : _impl->ClientAccountLocked();
        if (!error && !account) {
            error = MakeError(BackendLoginErrors::NotAuthenticated, "NotAuthenticated",
                              "Must be logged in to call this method", kLinkEndpoint);
        }
        if (!error && request.CustomId.empty()) {
            error = MakeError(BackendLoginErrors::InvalidParams, "InvalidParams", "Invalid input parameters",
                              kLinkEndpoint);
        }
        if (!error && !Holds(account->CustomIds, request.CustomId)) {
            Account* owner =
                _impl->FindLocked([&](const Account& a) { return Holds(a.CustomIds, request.CustomId); });
            if (owner && !request.ForceLink) {
                error = MakeError(BackendLoginErrors::LinkedIdAlreadyClaimed, "LinkedIdAlreadyClaimed",
                                  "The custom id is already linked to another account", kLinkEndpoint);
            } else if (!account->CustomIds.empty() && !request.ForceLink) {
                error = MakeError(BackendLoginErrors::AccountAlreadyLinked, "AccountAlreadyLinked",
                                  "The account is already linked to a custom id", kLinkEndpoint);
            } else {
                if (owner) {
                    std::erase(owner->CustomIds, request.CustomId);
                }
                if (request.ForceLink) {
                    account->CustomIds.clear();
                }
                account->CustomIds.push_back(request.CustomId);
                _impl->SaveLocked();
            }
        }
    }
    Deliver(std::move(onSuccess), std::move(onError), std::move(error), Empty{});
}

void LocalBackendLogin::AddUsernamePassword(AddUsernamePasswordRequest request, Success<Empty> onSuccess,
                                            Failure onError) {
    std::optional<BackendLoginError> error;
    {
        std::lock_guard guard(_impl->lock);
        error = _impl->BeginLocked(BackendLoginOperation::AddUsernamePassword, request.Email, false,
                                   kAddUsernameEndpoint);
        Account* account = error ? nullptr : _impl->ClientAccountLocked();
        if (!error && !account) {
            error = MakeError(BackendLoginErrors::NotAuthenticated, "NotAuthenticated",
                              "Must be logged in to call this method", kAddUsernameEndpoint);
        }
        if (!error && (request.Username.empty() || request.Email.empty() || request.Password.size() < 6)) {
            error = MakeError(BackendLoginErrors::InvalidParams, "InvalidParams", "Invalid input parameters",
                              kAddUsernameEndpoint);
        }
        if (!error) {
            const std::string email = ToLowerAscii(request.Email);
            const std::string player = account->PlayFabId;
            if (_impl->FindLocked([&](const Account& a) {
                    return a.PlayFabId != player && a.Email && ToLowerAscii(*a.Email) == email;
                })) {
                error = MakeError(BackendLoginErrors::EmailAddressNotAvailable, "EmailAddressNotAvailable",
                                  "Email address not available", kAddUsernameEndpoint);
            } else {
                account->Username = request.Username;
                account->Email = request.Email;
                account->PasswordSalt = Crypto::RandomHex(16);
                account->PasswordHash = Crypto::Sha256Hex(account->PasswordSalt + request.Password);
                _impl->SaveLocked();
            }
        }
    }
    Deliver(std::move(onSuccess), std::move(onError), std::move(error), Empty{});
}

void LocalBackendLogin::ForgetAllCredentials() {
    std::lock_guard guard(_impl->lock);
    _impl->calls.push_back(Call{BackendLoginOperation::ForgetAllCredentials, {}, false});
    _impl->clientPlayer.reset();
}

bool LocalBackendLogin::IsClientLoggedIn() const {
    std::lock_guard guard(_impl->lock);
    return _impl->clientPlayer.has_value();
}

std::optional<BackendAccountInfo>
LocalBackendLogin::AuthenticateSessionTicket(std::string_view sessionTicket) const {
    if (!VerifySessionTicket(_impl->ticketKey, sessionTicket)) {
        return std::nullopt;
    }
    std::lock_guard guard(_impl->lock);
    auto it = _impl->tickets.find(std::string(sessionTicket));
    if (it == _impl->tickets.end()) {
        return std::nullopt;
    }
    const Account* account = _impl->FindLocked([&](const Account& a) { return a.PlayFabId == it->second; });
    if (!account) {
        return std::nullopt;
    }
    return BackendAccountInfo{account->PlayFabId, account->EntityId, account->Username, account->Email};
}

void LocalBackendLogin::FailNext(BackendLoginOperation operation, BackendLoginError error) {
    std::lock_guard guard(_impl->lock);
    _impl->failures[operation].push_back(std::move(error));
}

std::vector<LocalBackendLogin::Call> LocalBackendLogin::Calls() const {
    std::lock_guard guard(_impl->lock);
    return _impl->calls;
}

int LocalBackendLogin::CallCount(BackendLoginOperation operation) const {
    std::lock_guard guard(_impl->lock);
    return static_cast<int>(std::count_if(_impl->calls.begin(), _impl->calls.end(),
                                          [&](const Call& call) { return call.Operation == operation; }));
}

void LocalBackendLogin::ClearCalls() {
    std::lock_guard guard(_impl->lock);
    _impl->calls.clear();
}

int LocalBackendLogin::AccountCount() const {
    std::lock_guard guard(_impl->lock);
    _impl->LoadLocked();
    return static_cast<int>(_impl->accounts.size());
}

void LocalBackendLogin::ExpireSessions() {
    std::lock_guard guard(_impl->lock);
    _impl->tickets.clear();
}

} // namespace Platform
