#pragma once

#include "Platform/Runtime/Event.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace Platform {

class Object;

// Levels of the developer console, in order of severity.
enum class LogType { Info = 0, Warning = 1, Error = 2, Exception = 3 };

const char* LogTypeName(LogType type) noexcept;

struct LogRecord {
    LogType type = LogType::Info;
    std::string message;
    std::string stackTrace;
    std::string callerType;            // the logging class's name, when the writer gives one
    std::weak_ptr<ObjectLife> context; // the scene object a viewer could highlight
    std::thread::id threadId;
    // Where the record was written (the caller of the writing function); "" and 0 when unknown.
    const char* file = "";
    unsigned line = 0;
};

// The developer console log: takes records from any thread, drops those below its filter, hands the rest
// to its sink (stderr unless replaced) and to the received-record hook.
class Console {
public:
    using Sink = std::function<void(const LogRecord&)>;

    // The trailing defaults take the calling line, for the crash reports' stack text.
    static void Log(std::string message, const Object* context = nullptr, const char* file = __builtin_FILE(),
                    unsigned line = __builtin_LINE());
    static void LogWarning(std::string message, const Object* context = nullptr,
                           const char* file = __builtin_FILE(), unsigned line = __builtin_LINE());
    static void LogError(std::string message, const Object* context = nullptr,
                         const char* file = __builtin_FILE(), unsigned line = __builtin_LINE());
    static void LogException(const std::exception& error, const Object* context = nullptr,
                             const char* file = __builtin_FILE(), unsigned line = __builtin_LINE());
    static void LogException(const std::exception_ptr& error, const Object* context = nullptr,
                             const char* file = __builtin_FILE(), unsigned line = __builtin_LINE());
    // Runs the work; an error escaping it becomes an exception record instead of going further.
    template <class F>
    static void RunLogged(F&& work, const Object* context = nullptr) {
        try {
            std::forward<F>(work)();
        } catch (const std::exception& e) {
            LogException(e, context);
        } catch (...) {
            LogException(std::current_exception(), context);
        }
    }

    static void Write(LogType type, std::string message, std::string callerType = {},
                      const Object* context = nullptr, std::string stackTrace = {},
                      const char* file = __builtin_FILE(), unsigned line = __builtin_LINE());

    // Records less severe than the filter are dropped before the sink and the hook see them.
    static void SetFilter(LogType minimum);
    static LogType Filter();
    static bool IsLogTypeAllowed(LogType type);

    // Replaces where records go; an empty sink restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);

    // Raised for every record that passes the filter, on the writing thread.
    static Event<const LogRecord&>& LogMessageReceived();

    // Back to the start-up state: no filter, stderr, no hook subscribers.
    static void Reset();
};

} // namespace Platform
