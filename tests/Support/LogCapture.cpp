/*
 * Collects console records in memory by installing a sink, and puts the earlier sink back on
 * destruction. The sink appends under the same mutex that the readers take, so a test can query
 * while other threads log. Readers return copies or counts, not references into the shared list.
 */
#include "Support/LogCapture.h"

#include <algorithm>

namespace TestSupport {

LogCapture::LogCapture() {
    // The sink keeps `this`, so the object must stay where it is while installed.
    _previous = Platform::Console::SetSink([this](const Platform::LogRecord& record) {
        std::lock_guard lock(_lock);
        _records.push_back(record);
    });
}

LogCapture::~LogCapture() {
    // Captures must end in reverse order: with A then B, ending A first would let B reinstall A's
    // dead sink.
    Platform::Console::SetSink(std::move(_previous));
}

std::vector<Platform::LogRecord> LogCapture::Records() const {
    std::lock_guard lock(_lock);
    return _records;
}

std::vector<Platform::LogRecord> LogCapture::Records(Platform::LogType type) const {
    std::lock_guard lock(_lock);
    std::vector<Platform::LogRecord> out;
    std::copy_if(_records.begin(), _records.end(), std::back_inserter(out),
                 [type](const Platform::LogRecord& r) { return r.type == type; });
    return out;
}

size_t LogCapture::Count() const {
    std::lock_guard lock(_lock);
    return _records.size();
}

size_t LogCapture::Count(Platform::LogType type) const {
    std::lock_guard lock(_lock);
    return std::count_if(_records.begin(), _records.end(),
                         [type](const Platform::LogRecord& r) { return r.type == type; });
}

size_t LogCapture::Count(Platform::LogType type, const std::string& contains) const {
    std::lock_guard lock(_lock);
    return std::count_if(_records.begin(), _records.end(), [&](const Platform::LogRecord& r) {
        // An empty text matches each record of the type.
        return r.type == type && r.message.find(contains) != std::string::npos;
    });
}

void LogCapture::Clear() {
    std::lock_guard lock(_lock);
    _records.clear();
}

std::string LogCapture::Dump() const {
    std::lock_guard lock(_lock);
    std::string out;
    for (const auto& record : _records) {
        out += std::string("[") + Platform::LogTypeName(record.type) + "] " + record.message + "\n";
    }
    return out;
}

} // namespace TestSupport
