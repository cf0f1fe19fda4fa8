/*
 * Implements a local attribution SDK that records calls, writes most of them to the event sink and
 * answers through the callbacks given to InitSDK. Replies go through Deliver, which posts them to
 * the main thread, so a caller gets its answer after the call and not inside it. InitSDK has to
 * come before StartSDK, SendEvent or DeliverDeepLink for their replies to reach anyone. The file
 * also parses callback text into a map and keeps a persistent installation id.
 */
#include "Platform/Sdk/AttributionSdk.h"

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Loop/Application.h"
#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/Crypto.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Sdk/SdkEventSink.h"
#include "Platform/Sdk/SdkSlot.h"
#include "Platform/Storage/Prefs.h"

#include <utility>

namespace Platform {

namespace {

// A std::map iterates in key order, so the members are appended sorted by name, whatever order the
// caller filled them in.
JsonValue ValuesJson(const std::map<std::string, std::string>& values) {
    JsonValue out = JsonValue::MakeObject();
    for (const auto& [name, value] : values) {
        out.Append(name, value);
    }
    return out;
}

} // namespace

std::shared_ptr<AttributionSdk> AttributionSdk::Current() {
    return SdkSlot<AttributionSdk, LocalAttributionSdk>::Get();
}

void AttributionSdk::SetCurrent(std::shared_ptr<AttributionSdk> sdk) {
    SdkSlot<AttributionSdk, LocalAttributionSdk>::Set(std::move(sdk));
}

void AttributionSdk::ResetForTests() {
    SetCurrent(nullptr);
}

// Callers need to handle a single exception type: whatever standard exception the parsing raises
// leaves here as a FormatException.
std::map<std::string, Value> AttributionSdk::ParseCallbackText(const std::string& text) {
    try {
        auto map = JsonSerializer::Deserialize<std::optional<std::map<std::string, Value>>>(text);
        // An empty optional means the text parsed but held no map, which counts as a failure and
        // not as an empty result.
        if (!map) {
            throw FormatException("The callback text is not a JSON object.");
        }
        return std::move(*map);
    } catch (const FormatException&) {
        // Passed on unchanged, so the message thrown above does not get the prefix a second time.
        throw;
    } catch (const std::exception& e) {
        throw FormatException(std::string("The callback text is not a JSON object: ") + e.what());
    }
}

// The id is made on the first call and read back from the prefs afterwards, so it stays the same
// for as long as the prefs keep it. An empty stored value counts as no id.
std::string LocalAttributionSdk::InstallationId() {
    std::string id = Prefs::GetString(InstallationIdPrefsKey);
    if (id.empty()) {
        // The SDK's ids are a time stamp and a random part; a random part alone serves here.
        id = Crypto::RandomHex(16);
        Prefs::SetString(InstallationIdPrefsKey, id);
        Prefs::TrySave("The attribution id");
    }
    return id;
}

// The pointer to member picks which callback gets the text, so one function serves conversion
// data, event responses and deep links.
void LocalAttributionSdk::Deliver(std::function<void(const std::string&)> AttributionCallbacks::*callback,
                                  std::string text) {
    // The lambda shares ownership of the callback set current at the time of posting. A later
    // InitSDK therefore neither frees it nor redirects a reply that is already on its way.
    Application::Current().PostToMainThread([callbacks = _callbacks, callback, text = std::move(text)] {
        // The set is null before InitSDK, and a single callback may be left empty; in both cases
        // the reply is dropped.
        if (callbacks && (*callbacks).*callback) {
            ((*callbacks).*callback)(text);
        }
    });
}

void LocalAttributionSdk::InitSDK(const std::string& devKey, const std::string& appId,
                                  AttributionCallbacks callbacks) {
    _calls.emplace_back("InitSDK");
    // A new object replaces the old set instead of overwriting it, because posted replies may
    // still hold the old one.
    _callbacks = std::make_shared<AttributionCallbacks>(std::move(callbacks));
    JsonValue data = JsonValue::MakeObject();
    data.Append("appId", appId);
    // Records only whether a key was given, so the key itself does not end up in the sink.
    data.Append("hasDevKey", !devKey.empty());
    SdkEventSink::Write(SinkName, "InitSDK", std::move(data));
}

void LocalAttributionSdk::SetCustomerUserId(const std::string& userId) {
    _calls.emplace_back("SetCustomerUserId");
    _customerUserId = userId;
    JsonValue data = JsonValue::MakeObject();
    data.Append("userId", userId);
    SdkEventSink::Write(SinkName, "SetCustomerUserId", std::move(data));
}

// Only notes the call: DeliverDeepLink works the same with or without it.
void LocalAttributionSdk::SubscribeForDeepLink() {
    _calls.emplace_back("SubscribeForDeepLink");
}

void LocalAttributionSdk::SetPrivacySwitches(bool disableAdNetwork, bool disableSearchAds,
                                             bool disableAdSupport) {
    _calls.emplace_back("SetPrivacySwitches");
    JsonValue data = JsonValue::MakeObject();
    data.Append("disableAdNetwork", disableAdNetwork);
    data.Append("disableSearchAds", disableSearchAds);
    data.Append("disableAdSupport", disableAdSupport);
    SdkEventSink::Write(SinkName, "SetPrivacySwitches", std::move(data));
}

void LocalAttributionSdk::StartSDK() {
    _calls.emplace_back("StartSDK");
    SdkEventSink::Write(SinkName, "StartSDK");
    // Hands over the conversion data as it stands now; a change made after this call does not
    // alter the posted text.
    Deliver(&AttributionCallbacks::onConversionDataSuccess, _conversionData);
}

void LocalAttributionSdk::SendEvent(const std::string& name,
                                    const std::map<std::string, std::string>& values) {
    _calls.emplace_back("SendEvent");
    _events.push_back(SentEvent{name, values});
    // Name and values are captured by copy, since the references may be gone by the time the
    // deferred writer runs.
    SdkEventSink::WriteDeferred(SinkName, "SendEvent", [name, values] {
        JsonValue data = JsonValue::MakeObject();
        data.Append("name", name);
        data.Append("values", ValuesJson(values));
        return data;
    });
    // The reply is the same success text for every event, whatever its name or values.
    Deliver(&AttributionCallbacks::inAppResponseReceived, R"({"statusCode":200})");
}

// Unlike SendEvent, this posts no reply; the revenue is just recorded and written to the sink.
void LocalAttributionSdk::LogAdRevenue(const std::string& monetizationNetwork,
                                       const std::string& mediationNetwork, const std::string& currency,
                                       double revenue, const std::map<std::string, std::string>& extra) {
    _calls.emplace_back("LogAdRevenue");
    _revenues.push_back(Revenue{monetizationNetwork, mediationNetwork, currency, revenue, extra});
    SdkEventSink::WriteDeferred(SinkName, "LogAdRevenue",
                                [monetizationNetwork, mediationNetwork, currency, revenue, extra] {
                                    JsonValue data = JsonValue::MakeObject();
                                    data.Append("monetizationNetwork", monetizationNetwork);
                                    data.Append("mediationNetwork", mediationNetwork);
                                    data.Append("currency", currency);
                                    data.Append("revenue", revenue);
                                    data.Append("extra", ValuesJson(extra));
                                    return data;
                                });
}

// Kept apart from the call record and the sink: tag "A" with text "b" is stored as "A: b".
void LocalAttributionSdk::Log(const std::string& tag, const std::string& text) {
    _logs.push_back(tag + ": " + text);
}

void LocalAttributionSdk::DeliverDeepLink(std::string text) {
    Deliver(&AttributionCallbacks::onDeepLinking, std::move(text));
}

} // namespace Platform
