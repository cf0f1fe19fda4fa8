#pragma once

#include "Platform/Console/Console.h"
#include "Platform/Runtime/Delegate.h"
#include "Platform/Tasks/Task.h"

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

// A queue that keeps the newest `Capacity` entries: a push onto a full queue drops the oldest entry and
// counts it, so a source that never stops cannot grow it without end.
template <class T>
class DropOldestQueue {
public:
    static constexpr std::size_t Capacity = 10000;

    // True when an older entry was dropped to make room.
    bool Push(T value) {
        bool dropped = false;
        if (_items.size() >= Capacity) {
            _items.pop_front();
            ++_dropped;
            dropped = true;
        }
        _items.push_back(std::move(value));
        return dropped;
    }
    // Takes every entry out, oldest first; the drop count stays.
    std::deque<T> TakeAll() { return std::exchange(_items, {}); }
    std::size_t size() const noexcept { return _items.size(); }
    bool empty() const noexcept { return _items.empty(); }
    std::size_t Dropped() const noexcept { return _dropped; }
    // The drop count so far, which starts again from 0.
    std::size_t TakeDropped() noexcept { return std::exchange(_dropped, 0); }

private:
    std::deque<T> _items;
    std::size_t _dropped = 0;
};

// The SDK core's answer to its dependency check; only Available means ready.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing };
const char* DependencyStatusName(DependencyStatus status) noexcept;

// The SDK core's default app object, kept once the core is ready.
struct CrashReporterApp {
    std::string Name = "[DEFAULT]";
};

// The crash reporting of the game: the outside SDK (its shared core and the crash-reporting SDK) and the
// engine's own crash reporting (exception capture, user metadata, log-message event).
//
// Threads: the calls, the dependency check's completion and the log-message event are on the main thread.
// A console record written on another thread reaches the event through the main-thread queue, at the next
// drain (dropped when the loop shuts down first).
class CrashReporter {
public:
    // The engine's log-message event: a record's text, its stack text and its type.
    using LogMessageHandler = Delegate<void(const std::string&, const std::string&, LogType)>;

    virtual ~CrashReporter() = default;

    // --- SDK core
    // Completes on a later frame with the status.
    virtual Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
    virtual std::shared_ptr<CrashReporterApp> DefaultInstance() = 0;

    // --- crash-reporting SDK
    virtual void SetCrashlyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserId(std::string userId) = 0;
    // A non-fatal report.
    virtual void LogException(std::string message) = 0;
    // A line attached to later reports.
    virtual void Log(std::string line) = 0;

    // --- the engine's crash reporting
    virtual void SetEngineExceptionCapture(bool enabled) = 0;
    virtual bool EngineExceptionCapture() const = 0;
    virtual void SetEngineUserMetadata(std::string key, std::string value) = 0;

    // Every console record that passes the console's filter, as (text, stack text, type). The stack text
    // is the record's own, else the writer's type and where it wrote ("CrashMonitoringManager (at
    // src/Core/...cpp:42)"). A record written while a handler runs on the same thread is not raised again.
    static void AddLogMessageListener(LogMessageHandler handler);
    static void RemoveLogMessageListener(const LogMessageHandler& handler);
    // The stack text of a record, as the event gives it.
    static std::string StackText(const LogRecord& record);

    // The reporter the game uses: the one set, else (made on first use) a LocalCrashReporter.
    static std::shared_ptr<CrashReporter> Current();
    static void SetCurrent(std::shared_ptr<CrashReporter> reporter);
    static void ResetForTests();
};

// The stand-in in the SDK's test mode: the dependency check answers Available on the next frame unless a
// test scripts another status. Reports and lines that come before collection is switched on wait (the
// newest 10,000; a log line counts those dropped) and go out, in order, when it is. It records its calls
// and writes each to the SDK event sink.
class LocalCrashReporter : public CrashReporter {
public:
    Task<DependencyStatus> CheckAndFixDependenciesAsync() override;
    std::shared_ptr<CrashReporterApp> DefaultInstance() override;
    void SetCrashlyticsCollectionEnabled(bool enabled) override;
    void SetUserId(std::string userId) override;
    void LogException(std::string message) override;
    void Log(std::string line) override;
    void SetEngineExceptionCapture(bool enabled) override;
    bool EngineExceptionCapture() const override { return _engineExceptionCapture; }
    void SetEngineUserMetadata(std::string key, std::string value) override;

    // --- test hooks
    void ScriptDependencyStatus(DependencyStatus status) { _status = status; }
    // Calls by name, in order ("CheckAndFixDependencies", "SetUserId", "LogException", ...).
    const std::vector<std::string>& Calls() const noexcept { return _calls; }
    // What reached the SDK's store, in order: "report: <message>" and "log: <line>".
    const std::vector<std::string>& Delivered() const noexcept { return _delivered; }
    std::size_t Waiting() const noexcept { return _waiting.size(); }
    bool CollectionEnabled() const noexcept { return _collection; }
    const std::string& UserId() const noexcept { return _userId; }
    // The engine's user metadata ("UserId").
    const std::map<std::string, std::string>& EngineUserMetadata() const noexcept { return _metadata; }

private:
    void Deliver(std::string entry);

    DependencyStatus _status = DependencyStatus::Available;
    bool _collection = false;
    bool _engineExceptionCapture = true;
    std::string _userId;
    std::map<std::string, std::string> _metadata;
    DropOldestQueue<std::string> _waiting;
    std::vector<std::string> _calls;
    std::vector<std::string> _delivered;
};

} // namespace Platform
