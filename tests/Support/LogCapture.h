#pragma once

#include "Platform/Console/Console.h"

#include <mutex>
#include <string>
#include <vector>

namespace TestSupport {

// Captures every console record for the life of the object (instead of printing it) and lets a test
// assert on them.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Platform::LogRecord> Records() const;
    std::vector<Platform::LogRecord> Records(Platform::LogType type) const;
    size_t Count() const;
    size_t Count(Platform::LogType type) const;
    // Records of the type whose message contains the text.
    size_t Count(Platform::LogType type, const std::string& contains) const;
    bool Contains(Platform::LogType type, const std::string& contains) const {
        return Count(type, contains) > 0;
    }
    bool Empty() const { return Count() == 0; }
    void Clear();
    // All messages, one per line, for failure output.
    std::string Dump() const;

private:
    mutable std::mutex _lock;
    std::vector<Platform::LogRecord> _records;
    Platform::Console::Sink _previous;
};

} // namespace TestSupport
