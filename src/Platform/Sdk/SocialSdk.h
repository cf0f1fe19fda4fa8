#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// The social-network SDK: initialisation, the app-event switches and app events, the deferred app link,
// and a login with read permissions that gives an access token.
//
// Threads: main thread only; completions arrive on the main thread through the main-thread queue, at the
// earliest on the next frame, and are dropped when the loop shuts down first.
//
// The access token is a secret: never logged or stored in the clear.

struct SocialLoginResult {
    // Non-empty when the login failed.
    std::string Error;
    bool Cancelled = false;
    // The SDK's raw answer, for a failure report. Carries no token.
    std::string RawResult;
};

struct SocialAccessToken {
    std::string TokenString;
    std::string UserId;
};

struct SocialAppLinkResult {
    // Empty when the install came without a deferred link.
    std::string TargetUrl;
    std::string Error;
};

class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    // The SDK's own configuration (its settings file); the client token is a credential.
    virtual std::string AppId() const = 0;
    virtual std::string ClientToken() const = 0;

    // Completes once; a second call completes again without a new initialisation.
    virtual void Init(std::string appId, std::string clientToken, std::string locale,
                      std::function<void()> onInitComplete) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;
    virtual void SetAdvertiserIDCollectionEnabled(bool enabled) = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
    virtual void FetchDeferredAppLinkData(std::function<void(const SocialAppLinkResult&)> callback) = 0;
    virtual void LogInWithReadPermissions(std::vector<std::string> permissions,
                                          std::function<void(const SocialLoginResult&)> callback) = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void LogOut() = 0;
    // The token of the logged-in session, or none.
    virtual std::optional<SocialAccessToken> CurrentAccessToken() const = 0;
    // An app event; before initialisation it is dropped, as the SDK drops it.
    virtual void LogAppEvent(std::string name, std::optional<float> valueToSum,
                             std::map<std::string, std::string> parameters) = 0;

    // The SDK the game uses: the one set, else (made on first use) a LocalSocialSdk.
    static std::shared_ptr<SocialSdk> Current();
    static void SetCurrent(std::shared_ptr<SocialSdk> sdk);
    static void ResetForTests();
};

// The stand-in in the SDK's test mode: initialisation completes after a frame; a login succeeds after a
// frame with a stable local identity of the device (its token derived from the device's id), unless a
// test scripted a failure or a cancel; no deferred link unless one is set. It records its calls.
class LocalSocialSdk : public SocialSdk {
public:
    static constexpr const char* TestAppId = "100000000000000";
    static constexpr const char* TestClientToken = "0123456789abcdef0123456789abcdef";

    explicit LocalSocialSdk(std::string appId = TestAppId, std::string clientToken = TestClientToken);

    std::string AppId() const override { return _appId; }
    std::string ClientToken() const override { return _clientToken; }
    void Init(std::string appId, std::string clientToken, std::string locale,
              std::function<void()> onInitComplete) override;
    bool IsInitialized() const override { return _initialized; }
    void SetAutoLogAppEventsEnabled(bool enabled) override;
    void SetAdvertiserIDCollectionEnabled(bool enabled) override;
    void SetAdvertiserTrackingEnabled(bool enabled) override;
    void FetchDeferredAppLinkData(std::function<void(const SocialAppLinkResult&)> callback) override;
    void LogInWithReadPermissions(std::vector<std::string> permissions,
                                  std::function<void(const SocialLoginResult&)> callback) override;
    bool IsLoggedIn() const override { return _token.has_value(); }
    void LogOut() override;
    std::optional<SocialAccessToken> CurrentAccessToken() const override { return _token; }
    void LogAppEvent(std::string name, std::optional<float> valueToSum,
                     std::map<std::string, std::string> parameters) override;

    // --- test hooks
    void SetDeferredAppLink(std::string targetUrl) { _deferredLink = std::move(targetUrl); }
    // The next login fails with this error text and raw result.
    void FailNextLogin(std::string error, std::string rawResult = R"({"error":"login failed"})") {
        _nextLoginError = std::move(error);
        _nextLoginRawResult = std::move(rawResult);
    }
    void CancelNextLogin() { _cancelNextLogin = true; }
    // Calls by name, in order ("Init", "LogInWithReadPermissions", "LogOut", ...).
    const std::vector<std::string>& Calls() const noexcept { return _calls; }
    // Logged app events by name, in order.
    const std::vector<std::string>& AppEvents() const noexcept { return _appEvents; }
    const std::string& InitLocale() const noexcept { return _locale; }
    bool AutoLogAppEventsEnabled() const noexcept { return _autoLogAppEvents; }
    bool AdvertiserIDCollectionEnabled() const noexcept { return _advertiserIdCollection; }
    bool AdvertiserTrackingEnabled() const noexcept { return _advertiserTracking; }

private:
    std::string _appId;
    std::string _clientToken;
    std::string _locale;
    bool _initialized = false;
    bool _autoLogAppEvents = false;
    bool _advertiserIdCollection = false;
    bool _advertiserTracking = false;
    std::string _deferredLink;
    std::optional<std::string> _nextLoginError;
    std::string _nextLoginRawResult;
    bool _cancelNextLogin = false;
    std::optional<SocialAccessToken> _token;
    std::vector<std::string> _calls;
    std::vector<std::string> _appEvents;
    // Answers posted to the main thread check it: an SDK gone meanwhile answers nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Platform
