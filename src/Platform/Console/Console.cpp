/*
 * Turns log calls from any thread into records and passes them on. The Log functions end in Write,
 * which applies the filter, passes the text through Text::ForLog, hands the record to the sink or
 * stderr under a lock, and then raises the hook on the same thread without that lock. Sink, filter
 * and hook live in one process-wide state. FormatConsoleLine depends on none of it and builds the
 * printed line from a finished record.
 */
#include "Platform/Console/Console.h"

#include "Platform/Console/ConsoleLine.h"

#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Object.h"
#include "Platform/Runtime/Utf8Checks.h"
#include "Platform/UI/RichText.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace Platform {

namespace {

// The lock guards the sink and is held while it runs. The filter is atomic, so a dropped record
// takes no lock.
struct ConsoleState {
    std::mutex lock;
    Console::Sink sink;
    std::atomic<int> filter{static_cast<int>(LogType::Info)};
    Event<const LogRecord&> received;
};

// Made on first use, which C++ guards against racing threads, so a static initialiser elsewhere
// can already log.
ConsoleState& State() {
    static ConsoleState state;
    return state;
}

// Colours only where a person reads them: a terminal that is not dumb, and no NO_COLOR asked for.
bool StderrTakesColours() {
    const char* term = std::getenv("TERM");
    const char* noColor = std::getenv("NO_COLOR");
    return isatty(fileno(stderr)) == 1 && (!noColor || !*noColor) &&
           (!term || std::strcmp(term, "dumb") != 0);
}

// Builds a 24-bit foreground colour sequence. Channels are clamped to 0..1 before scaling, so the
// numbers stay within 0..255: (1, 0.5, 0) gives 255;128;0.
std::string TerminalColour(const Color& colour) {
    const auto channel = [](float value) {
        return std::to_string(static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)));
    };
    return "\x1b[38;2;" + channel(colour.r) + ";" + channel(colour.g) + ";" + channel(colour.b) + "m";
}

void WriteToStderr(const LogRecord& record) {
    const std::string line = FormatConsoleLine(record, StderrTakesColours());
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace

const char* LogTypeName(LogType type) noexcept {
    switch (type) {
    case LogType::Info:
        return "info";
    case LogType::Warning:
        return "warning";
    case LogType::Error:
        return "error";
    case LogType::Exception:
        return "exception";
    }
    // Reached for a number cast to LogType that matches none of its values.
    return "?";
}

void Console::Log(std::string message, const Object* context, const char* file, unsigned line) {
    // The file and line are passed on explicitly; Write's own defaults would name this line
    // instead of the caller's.
    Write(LogType::Info, std::move(message), {}, context, {}, file, line);
}

void Console::LogWarning(std::string message, const Object* context, const char* file, unsigned line) {
    Write(LogType::Warning, std::move(message), {}, context, {}, file, line);
}

void Console::LogError(std::string message, const Object* context, const char* file, unsigned line) {
    Write(LogType::Error, std::move(message), {}, context, {}, file, line);
}

void Console::LogException(const std::exception& error, const Object* context, const char* file,
                           unsigned line) {
    // The error's description becomes the message, and the stack trace stays empty.
    Write(LogType::Exception, DescribeException(error), {}, context, {}, file, line);
}

void Console::LogException(const std::exception_ptr& error, const Object* context, const char* file,
                           unsigned line) {
    Write(LogType::Exception, DescribeException(error), {}, context, {}, file, line);
}

void Console::Write(LogType type, std::string message, std::string callerType, const Object* context,
                    std::string stackTrace, const char* file, unsigned line) {
    if (!IsLogTypeAllowed(type)) {
        return;
    }
    LogRecord record;
    record.type = type;
    // Outside text (a server's reason phrase, a pushed action) must not drive the terminal: its control
    // characters go before any sink or listener sees the record; the console adds its own colours later.
    record.message = Text::ForLog(std::move(message));
    record.stackTrace = Text::ForLog(std::move(stackTrace));
    record.callerType = std::move(callerType);
    // The record holds a weak reference, so a sink that stores records does not keep the object
    // alive. The context itself must be alive during this call.
    if (context) {
        record.context = context->Life();
    }
    record.threadId = std::this_thread::get_id();
    record.file = file ? file : "";
    record.line = line;

    auto& state = State();
    {
        // One record at a time reaches the sink, so lines from threads never interleave.
        std::lock_guard lock(state.lock);
        // The mutex is not recursive: a sink must not call SetSink or Reset, or log a record that
        // passes the filter, because it would wait for the lock its own thread holds.
        if (state.sink) {
            state.sink(record);
        } else {
            WriteToStderr(record);
        }
    }
    // Raised after the lock is released, so a listener may replace the sink. Two threads' records
    // can reach listeners in another order than they reached the sink, and a listener that logs
    // enters Write again and needs its own way to stop.
    state.received.Invoke(record);
}

std::string FormatConsoleLine(const LogRecord& record, bool terminalColours) {
    std::string line = std::string("[") + LogTypeName(record.type) + "] ";
    for (const auto& run : UI::RichText::Parse(record.message, 1.0f)) {
        // Each coloured run ends with a reset, so its colour does not spill into the next run or
        // the following output.
        if (terminalColours && run.color) {
            line += TerminalColour(*run.color) + run.text + "\x1b[0m";
        } else {
            line += run.text;
        }
    }
    if (!record.stackTrace.empty()) {
        line += "\n" + record.stackTrace;
    }
    line += "\n";
    return line;
}

void Console::SetFilter(LogType minimum) {
    State().filter.store(static_cast<int>(minimum));
}

LogType Console::Filter() {
    return static_cast<LogType>(State().filter.load());
}

bool Console::IsLogTypeAllowed(LogType type) {
    // Relies on LogType's values rising with severity: with the filter at Warning (1), Info (0) is
    // dropped and Error (2) passes.
    return static_cast<int>(type) >= State().filter.load();
}

Console::Sink Console::SetSink(Sink sink) {
    auto& state = State();
    std::lock_guard lock(state.lock);
    // After the swap the parameter holds the old sink, which the caller can keep and put back
    // later.
    std::swap(state.sink, sink);
    return sink;
}

Event<const LogRecord&>& Console::LogMessageReceived() {
    return State().received;
}

// The lock covers the sink alone; the filter and the hook are reset after it is released.
void Console::Reset() {
    auto& state = State();
    {
        std::lock_guard lock(state.lock);
        state.sink = nullptr;
    }
    state.filter.store(static_cast<int>(LogType::Info));
    state.received.Clear();
}

} // namespace Platform
