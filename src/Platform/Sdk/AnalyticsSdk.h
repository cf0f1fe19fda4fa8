#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Platform {

// The analytics SDK: the collection switch, the user id and events with typed parameters.
//
// Threads: main thread only. Ownership: the game holds the current SDK through Current(); a service keeps
// the shared pointer it was given, so a SetCurrent later does not pull it from under a running service.

// One event parameter: a name with a text, integer or double value.
struct AnalyticsParameter {
    std::string Name;
    std::variant<std::string, long long, double> Value;

    bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsLoggedEvent {
    std::string Name;
    std::vector<AnalyticsParameter> Parameters;
};

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;

    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserId(std::string userId) = 0;
    virtual void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) = 0;

    // The SDK the game uses: the one set, else (made on first use) a LocalAnalyticsSdk.
    static std::shared_ptr<AnalyticsSdk> Current();
    static void SetCurrent(std::shared_ptr<AnalyticsSdk> sdk);
    static void ResetForTests();
};

// The stand-in in the SDK's debug mode: it records every call, writes each to the SDK event sink
// ("AnalyticsSdk") and drops events while collection is off, as the SDK does. A test can script the next
// call to fail: it then throws InvalidOperationException, as the SDK's bridge throws.
class LocalAnalyticsSdk : public AnalyticsSdk {
public:
    static constexpr const char* SinkName = "AnalyticsSdk";
    // The records keep at least this many of the latest calls and events, so a long run does not grow.
    static constexpr std::size_t MaxRecorded = 10000;

    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserId(std::string userId) override;
    void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) override;

    // --- test hooks
    // The next call throws with this message instead of doing anything.
    void FailNextCall(std::string message) { _nextFailure = std::move(message); }
    // Calls by name, in order ("SetAnalyticsCollectionEnabled", "SetUserId", "LogEvent").
    const std::vector<std::string>& Calls() const noexcept { return _calls; }
    // The events collected, in order.
    const std::vector<AnalyticsLoggedEvent>& Events() const noexcept { return _events; }
    bool CollectionEnabled() const noexcept { return _collectionEnabled; }
    const std::optional<std::string>& UserId() const noexcept { return _userId; }

private:
    void Enter(const char* call);

    std::vector<std::string> _calls;
    std::vector<AnalyticsLoggedEvent> _events;
    std::optional<std::string> _nextFailure;
    std::optional<std::string> _userId;
    bool _collectionEnabled = false;
};

} // namespace Platform
