#pragma once

#include "Platform/Runtime/Value.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// The text messages the SDK sends to the game's callback object, each with the SDK's text.
struct AttributionCallbacks {
    std::function<void(const std::string&)> onConversionDataSuccess;
    std::function<void(const std::string&)> onConversionDataFail;
    std::function<void(const std::string&)> onAppOpenAttribution;
    std::function<void(const std::string&)> onAppOpenAttributionFailure;
    std::function<void(const std::string&)> inAppResponseReceived;
    std::function<void(const std::string&)> requestResponseReceived;
    std::function<void(const std::string&)> onDeepLinking;
};

// The install-attribution SDK: the id it gives this installation, its start, in-app events, ad revenue
// and the conversion-data and deep-link callbacks.
//
// Threads: main thread only; the callbacks come on the main thread too, in a later frame.
class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;

    // The installation's id: the same on every start of this installation (its data folder).
    virtual std::string InstallationId() = 0;

    virtual void InitSDK(const std::string& /*devKey*/, const std::string& /*appId*/,
                         AttributionCallbacks /*callbacks*/) {}
    virtual void SetCustomerUserId(const std::string& /*userId*/) {}
    virtual void SubscribeForDeepLink() {}
    // The three platform-privacy switches (effective on iOS only).
    virtual void SetPrivacySwitches(bool /*disableAdNetwork*/, bool /*disableSearchAds*/,
                                    bool /*disableAdSupport*/) {}
    virtual void StartSDK() {}
    virtual void SendEvent(const std::string& /*name*/,
                           const std::map<std::string, std::string>& /*values*/) {}
    virtual void LogAdRevenue(const std::string& /*monetizationNetwork*/,
                              const std::string& /*mediationNetwork*/, const std::string& /*currency*/,
                              double /*revenue*/, const std::map<std::string, std::string>& /*extra*/) {}
    virtual void Log(const std::string& /*tag*/, const std::string& /*text*/) {}

    // A callback's text as a map; throws FormatException when it is not a JSON object.
    static std::map<std::string, Value> ParseCallbackText(const std::string& text);

    // The service the game uses: the one set, else (made on first use) a LocalAttributionSdk.
    static std::shared_ptr<AttributionSdk> Current();
    static void SetCurrent(std::shared_ptr<AttributionSdk> sdk);
    static void ResetForTests();
};

// The SDK in test mode: a random id made at the installation's first ask and kept in the device
// preferences, so it stays with the data folder as the SDK's own id stays with an install. It records its
// calls and writes each to the SDK event sink ("AttributionSdk"); its start sends the conversion data
// (an organic install unless a test scripts another text) and a test can script a deep-link result and
// the answers to events. Main thread.
class LocalAttributionSdk : public AttributionSdk {
public:
    static constexpr const char* InstallationIdPrefsKey = "AttributionInstallationId";
    static constexpr const char* SinkName = "AttributionSdk";

    struct SentEvent {
        std::string Name;
        std::map<std::string, std::string> Values;
    };
    struct Revenue {
        std::string MonetizationNetwork;
        std::string MediationNetwork;
        std::string Currency;
        double Amount = 0;
        std::map<std::string, std::string> Extra;
    };

    std::string InstallationId() override;
    void InitSDK(const std::string& devKey, const std::string& appId,
                 AttributionCallbacks callbacks) override;
    void SetCustomerUserId(const std::string& userId) override;
    void SubscribeForDeepLink() override;
    void SetPrivacySwitches(bool disableAdNetwork, bool disableSearchAds, bool disableAdSupport) override;
    void StartSDK() override;
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
    void LogAdRevenue(const std::string& monetizationNetwork, const std::string& mediationNetwork,
                      const std::string& currency, double revenue,
                      const std::map<std::string, std::string>& extra) override;
    void Log(const std::string& tag, const std::string& text) override;

    // --- test hooks
    void ScriptConversionData(std::string text) { _conversionData = std::move(text); }
    // Sends this deep-link result text to the callback object (in a later frame).
    void DeliverDeepLink(std::string text);
    const std::vector<std::string>& Calls() const noexcept { return _calls; }
    const std::vector<SentEvent>& Events() const noexcept { return _events; }
    const std::vector<Revenue>& Revenues() const noexcept { return _revenues; }
    const std::vector<std::string>& Logs() const noexcept { return _logs; }
    const std::optional<std::string>& CustomerUserId() const noexcept { return _customerUserId; }

private:
    void Deliver(std::function<void(const std::string&)> AttributionCallbacks::*callback, std::string text);

    std::shared_ptr<AttributionCallbacks> _callbacks;
    std::vector<std::string> _calls;
    std::vector<SentEvent> _events;
    std::vector<Revenue> _revenues;
    std::vector<std::string> _logs;
    std::optional<std::string> _customerUserId;
    std::string _conversionData = R"({"af_status":"Organic","is_first_launch":true})";
};

} // namespace Platform
