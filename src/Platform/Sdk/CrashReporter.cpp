/*
 * Passes console records on to log-message listeners and backs the local crash reporter, which
 * keeps its reports in memory. A record travels from the console through one bridge delegate to
 * OnConsoleRecord, which raises the event at once on the main thread or posts it there from
 * another thread. In the reporter, reports and log lines go through Deliver, which stores them
 * while collection is on and queues them while it is off; switching collection on empties the
 * queue into the store. The event and the bridge are shared by the whole process, the queue and
 * the stored entries belong to one reporter.
 */
#include "Platform/Sdk/CrashReporter.h"

#include "Platform/Json/JsonValue.h"
#include "Platform/Loop/Application.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/Utf8Checks.h"
#include "Platform/Sdk/SdkEventSink.h"
#include "Platform/Sdk/SdkSlot.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <exception>
#include <string_view>
#include <utility>

namespace Platform {

namespace {

constexpr const char* SdkName = "CrashReporter";

Event<const std::string&, const std::string&, LogType>& LogMessages() {
    static Event<const std::string&, const std::string&, LogType> event;
    return event;
}

// Kept per thread, so a handler running on one thread does not silence records written on another.
thread_local bool t_raising = false;

void Raise(const std::string& text, const std::string& stack, LogType type) {
    t_raising = true;
    try {
        LogMessages().Invoke(text, stack, type);
    } catch (...) {
        // A handler's failure must not reach the writer of the record.
    }
    // Reached after a throwing handler too, because the catch swallows everything; a flag left set
    // would mute this thread's records for good.
    t_raising = false;
}

// Without listeners this returns before a stack text is built or anything is posted. With no
// application there is no main-thread queue to use, so the event is raised on the writer's own
// thread.
void OnConsoleRecord(const LogRecord& record) {
    if (t_raising || !LogMessages().HasSubscribers()) {
        return;
    }
    auto* app = Application::TryCurrent();
    if (!app || app->IsMainThread()) {
        Raise(record.message, CrashReporter::StackText(record), record.type);
        return;
    }
    // The record is only borrowed for this call, so the posted lambda owns copies of its text,
    // stack and type.
    app->MainThreadPoster()([text = record.message, stack = CrashReporter::StackText(record),
                             type = record.type] { Raise(text, stack, type); },
                            [] {});
}

// The console's hook, one identity for the process; an owner that is no Object never counts as freed.
const Delegate<void(const LogRecord&)>& ConsoleBridge() {
    static const int owner = 0;
    // Static, so that Unsubscribe is handed the very delegate that Subscribe got.
    static const Delegate<void(const LogRecord&)> bridge(&owner, "CrashReporter.OnConsoleRecord",
                                                         &OnConsoleRecord);
    return bridge;
}

JsonValue Data(std::string_view name, std::string value) {
    JsonValue data = JsonValue::MakeObject();
    data.Append(std::string(name), std::move(value));
    return data;
}

} // namespace

const char* DependencyStatusName(DependencyStatus status) noexcept {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    }
    // Reached only by a value cast from outside the enumerators; with no default case, a
    // compiler's switch warning can point out a new one.
    return "?";
}

void CrashReporter::AddLogMessageListener(LogMessageHandler handler) {
    // The console forgets its subscribers on a reset; subscribing again each time keeps exactly one bridge.
    Console::LogMessageReceived().Unsubscribe(ConsoleBridge());
    Console::LogMessageReceived().Subscribe(ConsoleBridge());
    LogMessages().Subscribe(std::move(handler));
}

// The bridge stays on the console: once no listener is left, OnConsoleRecord returns early.
void CrashReporter::RemoveLogMessageListener(const LogMessageHandler& handler) {
    LogMessages().Unsubscribe(handler);
}

std::string CrashReporter::StackText(const LogRecord& record) {
    if (!record.stackTrace.empty()) {
        return record.stackTrace;
    }
    // A string_view must not be built from a null pointer.
    std::string_view file = record.file ? record.file : "";
    // The path from the source tree's root on: the build machine's folders say nothing.
    while (file.starts_with("../") || file.starts_with("./")) {
        file.remove_prefix(file.find('/') + 1);
    }
    if (file.starts_with("/")) {
        // The last match of a root counts, and "/src/" is tried before "/tests/":
        // "/home/src/game/src/A.cpp" becomes "src/A.cpp". An absolute path with neither folder
        // stays whole.
        for (std::string_view root : {"/src/", "/tests/"}) {
            if (const auto at = file.rfind(root); at != std::string_view::npos) {
                file.remove_prefix(at + 1);
                break;
            }
        }
    }
    std::string where;
    if (!file.empty()) {
        where = std::string(file) + ":" + std::to_string(record.line);
    }
    if (record.callerType.empty()) {
        return where;
    }
    return where.empty() ? record.callerType : record.callerType + " (at " + where + ")";
}

std::shared_ptr<CrashReporter> CrashReporter::Current() {
    return SdkSlot<CrashReporter, LocalCrashReporter>::Get();
}

void CrashReporter::SetCurrent(std::shared_ptr<CrashReporter> reporter) {
    SdkSlot<CrashReporter, LocalCrashReporter>::Set(std::move(reporter));
}

void CrashReporter::ResetForTests() {
    SetCurrent(nullptr);
    LogMessages().Clear();
    Console::LogMessageReceived().Unsubscribe(ConsoleBridge());
}

// The status is copied when the call is made, so scripting another one afterwards does not change
// a check already under way. The callbacks hold the completion source and not the reporter; if the
// post is cancelled, the task ends as cancelled instead of staying open.
Task<DependencyStatus> LocalCrashReporter::CheckAndFixDependenciesAsync() {
    _calls.emplace_back("CheckAndFixDependencies");
    SdkEventSink::Write(SdkName, "CheckAndFixDependencies");
    TaskCompletionSource<DependencyStatus> source;
    Application::Current().PostToMainThread(
        [source, status = _status]() mutable { source.TrySetResult(status); },
        [source]() mutable { source.TrySetCanceled(); });
    return source.Task();
}

std::shared_ptr<CrashReporterApp> LocalCrashReporter::DefaultInstance() {
    _calls.emplace_back("DefaultInstance");
    // A new object for each call, so two callers do not share one app.
    return std::make_shared<CrashReporterApp>();
}

void LocalCrashReporter::SetCrashlyticsCollectionEnabled(bool enabled) {
    _calls.emplace_back("SetCrashlyticsCollectionEnabled");
    JsonValue data = JsonValue::MakeObject();
    data.Append("enabled", enabled);
    SdkEventSink::Write(SdkName, "SetCrashlyticsCollectionEnabled", std::move(data));
    // Must be set before the queue is emptied: Deliver reads it, and would put the waiting entries
    // back into the queue.
    _collection = enabled;
    if (!_collection) {
        return;
    }
    // Taking the count also resets it to 0, so a later spell with collection off can warn about
    // its own first drop.
    if (const auto dropped = _waiting.TakeDropped(); dropped > 0) {
        Console::LogWarning("CrashReporter: " + std::to_string(dropped) +
                            " early reports and lines were dropped, the oldest first");
    }
    for (auto& entry : _waiting.TakeAll()) {
        Deliver(std::move(entry));
    }
}

void LocalCrashReporter::SetUserId(std::string userId) {
    _calls.emplace_back("SetUserId");
    // Data gets its own copy here, because the next line moves the string away.
    SdkEventSink::Write(SdkName, "SetUserId", Data("userId", userId));
    _userId = std::move(userId);
}

void LocalCrashReporter::LogException(std::string message) {
    // Reports are read in terminals and viewers too: no control characters from outside text.
    message = Text::ForLog(std::move(message));
    _calls.emplace_back("LogException");
    SdkEventSink::Write(SdkName, "LogException", Data("message", message));
    Deliver("report: " + message);
}

void LocalCrashReporter::Log(std::string line) {
    line = Text::ForLog(std::move(line));
    _calls.emplace_back("Log");
    SdkEventSink::Write(SdkName, "Log", Data("line", line));
    Deliver("log: " + line);
}

void LocalCrashReporter::SetEngineExceptionCapture(bool enabled) {
    _calls.emplace_back("SetEngineExceptionCapture");
    JsonValue data = JsonValue::MakeObject();
    data.Append("enabled", enabled);
    SdkEventSink::Write(SdkName, "SetEngineExceptionCapture", std::move(data));
    _engineExceptionCapture = enabled;
}

void LocalCrashReporter::SetEngineUserMetadata(std::string key, std::string value) {
    _calls.emplace_back("SetEngineUserMetadata");
    JsonValue data = JsonValue::MakeObject();
    data.Append("key", key);
    data.Append("value", value);
    SdkEventSink::Write(SdkName, "SetEngineUserMetadata", std::move(data));
    _metadata[std::move(key)] = std::move(value);
}

// The warning comes at the first drop only. With 10,003 entries before collection is on, the
// 10,001st warns; switching on then reports 3 dropped and delivers the newest 10,000.
void LocalCrashReporter::Deliver(std::string entry) {
    if (_collection) {
        _delivered.push_back(std::move(entry));
        return;
    }
    if (_waiting.Push(std::move(entry)) && _waiting.Dropped() == 1) {
        Console::LogWarning("CrashReporter: the early queue is full; the oldest entries are dropped");
    }
}

} // namespace Platform
