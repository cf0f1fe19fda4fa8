/*
 * Records the calls made to the analytics SDK in memory and writes the configuration, the launch
 * and the events to the event sink. Each SDK call first passes through Enter, which logs its name.
 * Player id and headers are kept as state: Launch writes the id, and RecordEvent can attach the
 * headers to an event.
 */
#include "Platform/Sdk/EventServiceSdk.h"

#include "Platform/Sdk/SdkEventSink.h"
#include "Platform/Sdk/SdkSlot.h"

#include <utility>

namespace Platform {

std::shared_ptr<EventServiceSdk> EventServiceSdk::Current() {
    return SdkSlot<EventServiceSdk, LocalEventServiceSdk>::Get();
}

void EventServiceSdk::SetCurrent(std::shared_ptr<EventServiceSdk> sdk) {
    SdkSlot<EventServiceSdk, LocalEventServiceSdk>::Set(std::move(sdk));
}

void EventServiceSdk::ResetForTests() {
    SetCurrent(nullptr);
}

// With MaxRecorded at 10,000, the call that finds 20,000 names erases the first 10,000 and leaves
// 10,001 after adding its own.
void LocalEventServiceSdk::Enter(const char* call) {
    // Drops the older half once the record holds twice the bound: amortised, and the latest always kept.
    if (_calls.size() >= 2 * MaxRecorded) {
        _calls.erase(_calls.begin(), _calls.begin() + static_cast<std::ptrdiff_t>(MaxRecorded));
    }
    _calls.emplace_back(call);
}

void LocalEventServiceSdk::Initialize(const EventServiceConfiguration& configuration) {
    Enter("Initialize");
    // The full configuration, credentials included, stays in memory for Configuration(); only the
    // written data is reduced.
    _configuration = configuration;
    // The token and the key are credentials: only whether they are set.
    JsonValue data = JsonValue::MakeObject();
    data.Append("hasAppToken", !configuration.AppToken.empty());
    data.Append("hasHashKey", !configuration.HashKey.empty());
    data.Append("collectionUrl", configuration.CollectionUrl);
    data.Append("environmentName", configuration.EnvironmentName);
    data.Append("identityConsent", configuration.IdentityConsent);
    data.Append("informationalLogs", configuration.InformationalLogs);
    SdkEventSink::Write(SinkName, "Initialize", std::move(data));
}

void LocalEventServiceSdk::SetPlayerId(const std::string& id) {
    Enter("SetPlayerId");
    _playerId = id;
}

// The level is not kept, only the fact of the call; SetPlayerXP and the checkpoint calls treat
// their arguments the same way.
void LocalEventServiceSdk::SetPlayerLevel(int /*level*/) {
    Enter("SetPlayerLevel");
}

void LocalEventServiceSdk::SetPlayerXP(long long /*xp*/) {
    Enter("SetPlayerXP");
}

void LocalEventServiceSdk::SetCustomHeader(const std::string& name, JsonValue value) {
    Enter("SetCustomHeader");
    // A repeated name replaces the earlier value.
    _headers.insert_or_assign(name, std::move(value));
}

void LocalEventServiceSdk::Launch() {
    Enter("Launch");
    _launched = true;
    JsonValue data = JsonValue::MakeObject();
    // Writes the id known at this moment, so SetPlayerId has to come before Launch for the id to
    // appear here.
    data.Append("playerId", _playerId);
    SdkEventSink::Write(SinkName, "Launch", std::move(data));
}

void LocalEventServiceSdk::RecordEvent(const std::string& name, EventServiceBody body) {
    Enter("RecordEvent");
    if (_events.size() >= 2 * MaxRecorded) {
        _events.erase(_events.begin(), _events.begin() + static_cast<std::ptrdiff_t>(MaxRecorded));
    }
    Recorded recorded{name, std::move(body), {}};
    if (_keepHeaders) {
        // A copy taken now, so later header changes do not alter events already recorded.
        recorded.Headers = _headers;
    }
    // The lambda owns copies of the name and body, since it may run after this call has returned.
    // The body is copied before the record is moved into the list below.
    SdkEventSink::WriteDeferred(SinkName, "RecordEvent", [name, body = recorded.Body] {
        JsonValue data = JsonValue::MakeObject();
        data.Append("name", name);
        JsonValue values = JsonValue::MakeObject();
        for (const auto& [parameter, value] : body) {
            values.Append(parameter, value);
        }
        data.Append("body", std::move(values));
        return data;
    });
    _events.push_back(std::move(recorded));
}

void LocalEventServiceSdk::StartCheckpoint(const std::string& /*name*/) {
    Enter("StartCheckpoint");
}

void LocalEventServiceSdk::EndCheckpoint(const std::string& /*name*/) {
    Enter("EndCheckpoint");
}

} // namespace Platform
