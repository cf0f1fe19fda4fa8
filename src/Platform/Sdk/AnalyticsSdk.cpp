/*
 * Holds the process-wide analytics slot and a local implementation that records what it is asked
 * to do. Current fills an empty slot under a lock, and setting null empties it again, so the next
 * Current makes a fresh instance. In the local implementation the calls pass through Enter first,
 * then change state and write to the event sink.
 */
#include "Platform/Sdk/AnalyticsSdk.h"

#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Sdk/SdkEventSink.h"

#include <mutex>
#include <utility>

namespace Platform {

namespace {

// A function-local static is built on first use, so the lock is ready even for callers that run
// during static initialisation.
std::mutex& CurrentLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<AnalyticsSdk>& CurrentSdk() {
    static std::shared_ptr<AnalyticsSdk> sdk;
    return sdk;
}

JsonValue ParameterJson(const AnalyticsParameter& parameter) {
    return std::visit([](const auto& value) { return JsonValue(value); }, parameter.Value);
}

// Drops the older half once the record holds twice the bound: amortised, and the latest always kept.
template <class T>
void Trim(std::vector<T>& records) {
    // Runs before a record is added: at 20000 entries the first 10000 go, and the new one makes
    // 10001.
    if (records.size() >= 2 * LocalAnalyticsSdk::MaxRecorded) {
        records.erase(records.begin(),
                      records.begin() + static_cast<std::ptrdiff_t>(LocalAnalyticsSdk::MaxRecorded));
    }
}

} // namespace

std::shared_ptr<AnalyticsSdk> AnalyticsSdk::Current() {
    std::lock_guard lock(CurrentLock());
    if (!CurrentSdk()) {
        CurrentSdk() = std::make_shared<LocalAnalyticsSdk>();
    }
    return CurrentSdk();
}

void AnalyticsSdk::SetCurrent(std::shared_ptr<AnalyticsSdk> sdk) {
    std::lock_guard lock(CurrentLock());
    CurrentSdk() = std::move(sdk);
}

void AnalyticsSdk::ResetForTests() {
    SetCurrent(nullptr);
}

// The call is recorded even when it is scripted to fail. The message is cleared before the throw,
// so just one call fails, and since callers run this first, a failed call leaves their state and
// the sink untouched.
void LocalAnalyticsSdk::Enter(const char* call) {
    Trim(_calls);
    _calls.emplace_back(call);
    if (_nextFailure) {
        std::string message = std::move(*_nextFailure);
        _nextFailure.reset();
        throw InvalidOperationException(message);
    }
}

void LocalAnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    Enter("SetAnalyticsCollectionEnabled");
    _collectionEnabled = enabled;
    JsonValue data = JsonValue::MakeObject();
    data.Append("enabled", enabled);
    SdkEventSink::Write(SinkName, "SetAnalyticsCollectionEnabled", std::move(data));
}

void LocalAnalyticsSdk::SetUserId(std::string userId) {
    Enter("SetUserId");
    JsonValue data = JsonValue::MakeObject();
    data.Append("userId", userId);
    _userId = std::move(userId);
    SdkEventSink::Write(SinkName, "SetUserId", std::move(data));
}

void LocalAnalyticsSdk::LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
    Enter("LogEvent");
    if (!_collectionEnabled) {
        return;
    }
    // The lambda takes copies because it may run later, and the originals are moved into the event
    // record below.
    SdkEventSink::WriteDeferred(SinkName, "LogEvent", [name, parameters] {
        JsonValue data = JsonValue::MakeObject();
        data.Append("name", name);
        JsonValue values = JsonValue::MakeObject();
        for (const auto& parameter : parameters) {
            values.Append(parameter.Name, ParameterJson(parameter));
        }
        data.Append("parameters", std::move(values));
        return data;
    });
    Trim(_events);
    _events.push_back(AnalyticsLoggedEvent{std::move(name), std::move(parameters)});
}

} // namespace Platform
