#pragma once

#include "Platform/Json/JsonValue.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

struct EventServiceConfiguration {
    std::string AppToken;
    std::string HashKey;
    std::string CollectionUrl;
    std::string EnvironmentName;
    bool IdentityConsent = true;
    bool InformationalLogs = true;
};

// One event's body: named parameters in order.
using EventServiceBody = std::vector<std::pair<std::string, JsonValue>>;

// The outside analytics-event service's SDK: configuration, player data, headers sent with every later
// event, the session's launch, events and loading checkpoints. Main thread only.
class EventServiceSdk {
public:
    virtual ~EventServiceSdk() = default;

    virtual void Initialize(const EventServiceConfiguration& configuration) = 0;
    virtual void SetPlayerId(const std::string& id) = 0;
    virtual void SetPlayerLevel(int level) = 0;
    virtual void SetPlayerXP(long long xp) = 0;
    virtual void SetCustomHeader(const std::string& name, JsonValue value) = 0;
    virtual void Launch() = 0;
    virtual void RecordEvent(const std::string& name, EventServiceBody body) = 0;
    virtual void StartCheckpoint(const std::string& name) = 0;
    virtual void EndCheckpoint(const std::string& name) = 0;

    // The SDK the game uses: the one set, else (made on first use) a LocalEventServiceSdk.
    static std::shared_ptr<EventServiceSdk> Current();
    static void SetCurrent(std::shared_ptr<EventServiceSdk> sdk);
    static void ResetForTests();
};

// The stand-in in the SDK's debug mode: it records the configuration, the headers, the launch and every
// event (with the headers in force), and writes each to the SDK event sink ("EventServiceSdk") off the
// main thread. The records keep at least MaxRecorded of the latest events.
class LocalEventServiceSdk : public EventServiceSdk {
public:
    static constexpr const char* SinkName = "EventServiceSdk";
    static constexpr std::size_t MaxRecorded = 10000;

    struct Recorded {
        std::string Name;
        EventServiceBody Body;
        std::map<std::string, JsonValue> Headers;
    };

    void Initialize(const EventServiceConfiguration& configuration) override;
    void SetPlayerId(const std::string& id) override;
    void SetPlayerLevel(int level) override;
    void SetPlayerXP(long long xp) override;
    void SetCustomHeader(const std::string& name, JsonValue value) override;
    void Launch() override;
    void RecordEvent(const std::string& name, EventServiceBody body) override;
    void StartCheckpoint(const std::string& name) override;
    void EndCheckpoint(const std::string& name) override;

    // --- test hooks
    const std::vector<std::string>& Calls() const noexcept { return _calls; }
    const std::vector<Recorded>& Events() const noexcept { return _events; }
    const std::map<std::string, JsonValue>& Headers() const noexcept { return _headers; }
    const EventServiceConfiguration& Configuration() const noexcept { return _configuration; }
    bool Launched() const noexcept { return _launched; }
    const std::string& PlayerId() const noexcept { return _playerId; }
    // When set, every recorded event also keeps a copy of the headers (off by default: a copy per event).
    void KeepHeadersWithEvents(bool keep) { _keepHeaders = keep; }

private:
    void Enter(const char* call);

    std::vector<std::string> _calls;
    std::vector<Recorded> _events;
    std::map<std::string, JsonValue> _headers;
    EventServiceConfiguration _configuration;
    std::string _playerId;
    bool _launched = false;
    bool _keepHeaders = false;
};

} // namespace Platform
