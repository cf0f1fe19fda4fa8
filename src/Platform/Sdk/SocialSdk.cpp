/*
 * Holds the process's current social SDK behind a lock and implements the local one, which plays
 * out initialisation, the deferred link and login in memory. Init's posted completion is what
 * marks the SDK initialised, so a login or link fetch made right after Init, before the
 * main-thread queue has run, still answers with an error. Link and login outcomes are chosen at
 * the call and delivered by a later queue run; app events go to the event sink instead.
 */
#include "Platform/Sdk/SocialSdk.h"

#include "Platform/Json/JsonValue.h"
#include "Platform/Sdk/SdkEventSink.h"

#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Loop/SystemInfo.h"
#include "Platform/Runtime/Crypto.h"

#include <mutex>
#include <utility>

namespace Platform {

namespace {

std::mutex& CurrentLock() {
    static std::mutex lock;
    return lock;
}

// Callers hold CurrentLock while they use the returned reference.
std::shared_ptr<SocialSdk>& CurrentSdk() {
    static std::shared_ptr<SocialSdk> sdk;
    return sdk;
}

// Runs the answer on the main thread at the next drain, unless the SDK is gone by then.
void Later(const std::shared_ptr<bool>& alive, std::function<void()> answer) {
    // The queued job holds the flag only weakly, so it does not prolong its life. The flag goes
    // with the SDK that owns it, and that is what lets the answers below capture a bare `this`.
    Application::Current().PostToMainThread([weak = std::weak_ptr<bool>(alive), answer = std::move(answer)] {
        if (weak.lock()) {
            answer();
        }
    });
}

} // namespace

// Checking and creating under one lock gives two simultaneous first callers the same instance.
std::shared_ptr<SocialSdk> SocialSdk::Current() {
    std::lock_guard lock(CurrentLock());
    if (!CurrentSdk()) {
        CurrentSdk() = std::make_shared<LocalSocialSdk>();
    }
    return CurrentSdk();
}

void SocialSdk::SetCurrent(std::shared_ptr<SocialSdk> sdk) {
    std::lock_guard lock(CurrentLock());
    CurrentSdk() = std::move(sdk);
}

void SocialSdk::ResetForTests() {
    // An empty slot makes the next Current() build a fresh LocalSocialSdk.
    SetCurrent(nullptr);
}

LocalSocialSdk::LocalSocialSdk(std::string appId, std::string clientToken)
    : _appId(std::move(appId)), _clientToken(std::move(clientToken)) {}

// The ids passed here are only checked for being non-empty; AppId() and ClientToken() keep
// answering the constructor's values. A repeated call replaces the locale and completes again.
void LocalSocialSdk::Init(std::string appId, std::string clientToken, std::string locale,
                          std::function<void()> onInitComplete) {
    _calls.emplace_back("Init");
    if (appId.empty() || clientToken.empty()) {
        // The SDK refuses to start without its ids; its completion never comes.
        Console::LogError("The social SDK cannot start without an app id and a client token.");
        return;
    }
    _locale = std::move(locale);
    Later(_alive, [this, onInitComplete = std::move(onInitComplete)] {
        // Set before the callback, so the callback can already log in or log events.
        _initialized = true;
        if (onInitComplete) {
            onInitComplete();
        }
    });
}

void LocalSocialSdk::SetAutoLogAppEventsEnabled(bool enabled) {
    _calls.emplace_back("SetAutoLogAppEventsEnabled");
    // Only stored for the getter; LogAppEvent does not consult it.
    _autoLogAppEvents = enabled;
}

void LocalSocialSdk::SetAdvertiserIDCollectionEnabled(bool enabled) {
    _calls.emplace_back("SetAdvertiserIDCollectionEnabled");
    _advertiserIdCollection = enabled;
}

void LocalSocialSdk::SetAdvertiserTrackingEnabled(bool enabled) {
    _calls.emplace_back("SetAdvertiserTrackingEnabled");
    _advertiserTracking = enabled;
}

void LocalSocialSdk::FetchDeferredAppLinkData(std::function<void(const SocialAppLinkResult&)> callback) {
    _calls.emplace_back("FetchDeferredAppLinkData");
    SocialAppLinkResult result;
    if (!_initialized) {
        result.Error = "The SDK has not been initialised.";
    } else {
        // Taken at the call, so a link set afterwards shows only in the next fetch. Without a
        // link, both fields stay empty.
        result.TargetUrl = _deferredLink;
    }
    Later(_alive, [callback = std::move(callback), result = std::move(result)] {
        if (callback) {
            callback(result);
        }
    });
}

// The first matching case wins: not initialised, scripted error, scripted cancel. A login before
// initialisation uses up neither script, and with both scripted the first login fails and the
// second is cancelled.
void LocalSocialSdk::LogInWithReadPermissions(std::vector<std::string> /*permissions*/,
                                              std::function<void(const SocialLoginResult&)> callback) {
    _calls.emplace_back("LogInWithReadPermissions");
    SocialLoginResult result;
    if (!_initialized) {
        result.Error = "The SDK has not been initialised.";
        result.RawResult = R"({"error":"not initialised"})";
    } else if (_nextLoginError) {
        result.Error = std::move(*_nextLoginError);
        result.RawResult = std::move(_nextLoginRawResult);
        // Moving the text out leaves the optional engaged, so without this reset the following
        // login would fail too.
        _nextLoginError.reset();
    } else if (_cancelNextLogin) {
        result.Cancelled = true;
        result.RawResult = R"({"cancelled":true})";
        _cancelNextLogin = false;
    }
    Later(_alive, [this, callback = std::move(callback), result = std::move(result)] {
        // The token is stored before the callback runs, so the callback can read
        // CurrentAccessToken(). A failed or cancelled login leaves an earlier token in place.
        if (result.Error.empty() && !result.Cancelled) {
            // Test mode's identity: the same user and token for this device every time.
            const std::string device = SystemInfo::androidId();
            // The "token:" and "user:" prefixes give two unrelated hashes of one device id, so the
            // user id, the first 15 of 64 hex digits, reveals no part of the token.
            _token = SocialAccessToken{"local-social-" + Crypto::Sha256Hex("token:" + device),
                                       Crypto::Sha256Hex("user:" + device).substr(0, 15)};
        }
        if (callback) {
            callback(result);
        }
    });
}

void LocalSocialSdk::LogOut() {
    _calls.emplace_back("LogOut");
    _token.reset();
}

void LocalSocialSdk::LogAppEvent(std::string name, std::optional<float> valueToSum,
                                 std::map<std::string, std::string> parameters) {
    _calls.emplace_back("LogAppEvent");
    // A dropped event still shows in Calls(), but not in AppEvents() or the sink.
    if (!_initialized) {
        return;
    }
    // The lambda runs on the sink's writer thread, so it owns all it reads. `name` is copied
    // because it is still needed below, while `parameters` can be moved.
    SdkEventSink::WriteDeferred("SocialSdk", "LogAppEvent",
                                [name, valueToSum, parameters = std::move(parameters)] {
                                    JsonValue data = JsonValue::MakeObject();
                                    data.Append("Name", name);
                                    if (valueToSum) {
                                        data.Append("ValueToSum", JsonValue::FromFloat(*valueToSum));
                                    }
                                    JsonValue written = JsonValue::MakeObject();
                                    for (const auto& [key, value] : parameters) {
                                        written.Append(key, value);
                                    }
                                    data.Append("Parameters", std::move(written));
                                    return data;
                                });
    _appEvents.push_back(std::move(name));
}

} // namespace Platform
