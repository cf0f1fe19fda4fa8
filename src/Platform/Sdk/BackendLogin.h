#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The hosted game-backend login service: device, custom-id, e-mail and social-token logins, each giving a
// session ticket for the player's account, and the few account calls the game makes after a login.
//
// Threads: call it from the main thread; every answer arrives on the main thread through the main-thread
// queue, at the earliest on the next frame, as the service's SDK delivers them. An answer still queued when
// the loop shuts down is dropped. AuthenticateSessionTicket alone may be called from any thread (the game
// backend asks it from its request threads).
//
// Secrets: session tickets and passwords are never logged, recorded or stored in the clear.

// An error answer: the service's number and name, its message and the endpoint that gave it.
struct BackendLoginError {
    int Error = 0;
    std::string ErrorName;
    std::string ErrorMessage;
    std::string ApiEndpoint;

    // The readable report the callers log and pass on: "<endpoint>: <message>". It carries no secret.
    std::string GenerateErrorReport() const;
};

// The service's error numbers the stand-in answers with.
struct BackendLoginErrors {
    static constexpr int InvalidParams = 1000;
    static constexpr int AccountNotFound = 1001;
    static constexpr int InvalidTitleId = 1004;
    static constexpr int EmailAddressNotAvailable = 1006;
    static constexpr int AccountAlreadyLinked = 1011;
    static constexpr int LinkedIdAlreadyClaimed = 1012;
    static constexpr int NotAuthenticated = 1074;
    static constexpr int ServiceUnavailable = 1123;
    static constexpr int InvalidEmailOrPassword = 1142;
};

// What a login also asks for.
struct BackendLoginInfoRequest {
    bool GetPlayerProfile = false;
};

// A successful login.
struct BackendLoginResult {
    // The session's secret: the game backend exchanges it for its own token.
    std::string SessionTicket;
    // The service's player id and the title player account's entity id.
    std::string PlayFabId;
    std::string EntityId;
    bool NewlyCreated = false;
    // The profile's player id, when the login asked for the profile.
    std::optional<std::string> ProfilePlayerId;
};

struct LoginWithCustomIdRequest {
    std::string TitleId;
    std::string CustomId;
    bool CreateAccount = false;
    BackendLoginInfoRequest InfoRequestParameters;
};

struct LoginWithAndroidDeviceIdRequest {
    std::string TitleId;
    std::string AndroidDevice;
    std::string OS;
    std::string AndroidDeviceId;
    bool CreateAccount = false;
    BackendLoginInfoRequest InfoRequestParameters;
};

struct LoginWithEmailAddressRequest {
    std::string TitleId;
    std::string Email;
    std::string Password;
    BackendLoginInfoRequest InfoRequestParameters;
};

struct LoginWithSocialTokenRequest {
    std::string TitleId;
    std::string AccessToken;
    bool CreateAccount = false;
    BackendLoginInfoRequest InfoRequestParameters;
};

struct GetPlayerCombinedInfoRequest {
    bool GetUserAccountInfo = false;
};

// The account info of the combined info: ids and the credentials' public parts.
struct BackendAccountInfo {
    std::string PlayFabId;
    std::string TitlePlayerAccountId;
    std::optional<std::string> Username;
    std::optional<std::string> Email;
};

struct GetPlayerCombinedInfoResult {
    // Present when asked for.
    std::optional<BackendAccountInfo> AccountInfo;
};

struct LinkCustomIdRequest {
    std::string CustomId;
    bool ForceLink = false;
};

struct AddUsernamePasswordRequest {
    std::string Username;
    std::string Email;
    std::string Password;
};

// The calls, as the call record names them.
enum class BackendLoginOperation {
    LoginWithCustomID,
    LoginWithAndroidDeviceID,
    LoginWithEmailAddress,
    LoginWithSocialToken,
    GetPlayerCombinedInfo,
    LinkCustomID,
    AddUsernamePassword,
    ForgetAllCredentials,
};

class BackendLogin {
public:
    template <class Result>
    using Success = std::function<void(const Result&)>;
    using Failure = std::function<void(const BackendLoginError&)>;
    struct Empty {};

    virtual ~BackendLogin() = default;

    // The title this client logs in to (the service's own configuration).
    virtual std::string TitleId() const = 0;

    virtual void LoginWithCustomID(LoginWithCustomIdRequest request, Success<BackendLoginResult> onSuccess,
                                   Failure onError) = 0;
    virtual void LoginWithAndroidDeviceID(LoginWithAndroidDeviceIdRequest request,
                                          Success<BackendLoginResult> onSuccess, Failure onError) = 0;
    virtual void LoginWithEmailAddress(LoginWithEmailAddressRequest request,
                                       Success<BackendLoginResult> onSuccess, Failure onError) = 0;
    virtual void LoginWithSocialToken(LoginWithSocialTokenRequest request,
                                      Success<BackendLoginResult> onSuccess, Failure onError) = 0;
    // These act on the account of the client's last login; without one they fail with NotAuthenticated.
    virtual void GetPlayerCombinedInfo(GetPlayerCombinedInfoRequest request,
                                       Success<GetPlayerCombinedInfoResult> onSuccess, Failure onError) = 0;
    virtual void LinkCustomID(LinkCustomIdRequest request, Success<Empty> onSuccess, Failure onError) = 0;
    virtual void AddUsernamePassword(AddUsernamePasswordRequest request, Success<Empty> onSuccess,
                                     Failure onError) = 0;
    // The client forgets its session; the next account call needs a new login.
    virtual void ForgetAllCredentials() = 0;
    virtual bool IsClientLoggedIn() const = 0;

    // For the game backend: the account whose live session the ticket is, or none. Any thread.
    virtual std::optional<BackendAccountInfo>
    AuthenticateSessionTicket(std::string_view sessionTicket) const = 0;

    // The session ticket's signature: the account it was issued for, or none when the ticket is not one
    // signed with the key or has expired at `now`. Lets a game backend check a ticket without asking the
    // service. Any thread.
    static std::optional<BackendAccountInfo>
    VerifySessionTicket(std::string_view key, std::string_view sessionTicket,
                        std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

    // The service the game uses: the one set, else (made on first use) a LocalBackendLogin over its
    // default folder.
    static std::shared_ptr<BackendLogin> Current();
    static void SetCurrent(std::shared_ptr<BackendLogin> service);
    // Forgets the service set or made; the next Current makes a new default one.
    static void ResetForTests();
};

// The stand-in: a local service in the SDK's test mode. Accounts (their ids, linked device and custom ids,
// e-mail and a SHA-256 hash of the password) are remembered across process starts in "accounts.json" in
// its folder, with the same text in "Backup_accounts.json", read when the first does not read; the folder
// is the user's alone (0700, its files 0600). Session tickets are signed with the ticket key (an HMAC over
// the account's ids and the expiry, TicketLifetime after the login), so a backend holding the same key
// verifies them on its own (VerifySessionTicket); this object also forgets its tickets when it goes or
// ExpireSessions is called. The folder is
// outside the persistent-data folder on purpose: a fresh install, like on a phone, finds the accounts the
// service already holds.
//
// Tests script failures (FailNext) and read the call record (Calls), which names the ids a call passed but
// never a ticket or password.
class LocalBackendLogin : public BackendLogin {
public:
    static constexpr const char* AccountsFileName = "accounts.json";
    static constexpr const char* DefaultTitleId = "ZIB01";
    static constexpr std::chrono::hours TicketLifetime{24};

    // The folder beside the persistent-data folder: "<persistent-data folder>-login-service".
    static std::string DefaultFolder();

    // Accounts in the folder (made when first written); the default folder when empty. Tickets are signed
    // with `ticketKey`, or, when it is empty, a random key made for this object.
    explicit LocalBackendLogin(std::string folder = {}, std::string titleId = DefaultTitleId,
                               std::string ticketKey = {});
    ~LocalBackendLogin() override;
    LocalBackendLogin(const LocalBackendLogin&) = delete;
    LocalBackendLogin& operator=(const LocalBackendLogin&) = delete;

    std::string TitleId() const override;
    void LoginWithCustomID(LoginWithCustomIdRequest request, Success<BackendLoginResult> onSuccess,
                           Failure onError) override;
    void LoginWithAndroidDeviceID(LoginWithAndroidDeviceIdRequest request,
                                  Success<BackendLoginResult> onSuccess, Failure onError) override;
    void LoginWithEmailAddress(LoginWithEmailAddressRequest request, Success<BackendLoginResult> onSuccess,
                               Failure onError) override;
    void LoginWithSocialToken(LoginWithSocialTokenRequest request, Success<BackendLoginResult> onSuccess,
                              Failure onError) override;
    void GetPlayerCombinedInfo(GetPlayerCombinedInfoRequest request,
                               Success<GetPlayerCombinedInfoResult> onSuccess, Failure onError) override;
    void LinkCustomID(LinkCustomIdRequest request, Success<Empty> onSuccess, Failure onError) override;
    void AddUsernamePassword(AddUsernamePasswordRequest request, Success<Empty> onSuccess,
                             Failure onError) override;
    void ForgetAllCredentials() override;
    bool IsClientLoggedIn() const override;
    std::optional<BackendAccountInfo>
    AuthenticateSessionTicket(std::string_view sessionTicket) const override;

    const std::string& Folder() const noexcept;
    std::string AccountsPath() const;
    // The key its tickets are signed with: a secret, handed only to the backend that checks them.
    const std::string& TicketKey() const noexcept;

    // --- test hooks
    struct Call {
        BackendLoginOperation Operation;
        // The id the call named: custom id, device id, e-mail or link id; empty for the others.
        std::string Detail;
        bool CreateAccount = false;
    };
    // The next call of the operation fails with this error (queued: one error per call).
    void FailNext(BackendLoginOperation operation, BackendLoginError error);
    std::vector<Call> Calls() const;
    int CallCount(BackendLoginOperation operation) const;
    void ClearCalls();
    int AccountCount() const;
    // Every ticket issued so far stops being valid (the service ended the sessions).
    void ExpireSessions();

private:
    struct Impl;
    std::shared_ptr<Impl> _impl;
};

} // namespace Platform
