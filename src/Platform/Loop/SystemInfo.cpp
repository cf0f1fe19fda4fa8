#include "Platform/Loop/SystemInfo.h"

#include "Platform/Storage/IOException.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <mutex>
#include <sstream>

namespace Platform {

namespace {

constexpr const char* kMeminfoPath = "/proc/meminfo";

std::mutex& SourceLock() {
    static std::mutex lock;
    return lock;
}

std::function<int()>& Source() {
    static std::function<int()> source;
    return source;
}

} // namespace

int SystemInfo::ReadSystemMemorySize(const std::string& meminfoPath) {
    std::ifstream file(meminfoPath);
    if (!file) {
        const int error = errno;
        throw IOException("Could not read the memory size from " + meminfoPath + ": " + std::strerror(error),
                          meminfoPath, error);
    }
    std::string line;
    while (std::getline(file, line)) {
        // "MemTotal:       16318504 kB"
        if (line.rfind("MemTotal:", 0) != 0) {
            continue;
        }
        std::istringstream fields(line.substr(9));
        long long kilobytes = -1;
        std::string unit;
        fields >> kilobytes >> unit;
        if (!fields.fail() && kilobytes >= 0 && unit == "kB" &&
            kilobytes / 1024 <= std::numeric_limits<int>::max()) {
            return static_cast<int>(kilobytes / 1024);
        }
        break;
    }
    throw IOException("No valid MemTotal line in " + meminfoPath, meminfoPath);
}

int SystemInfo::systemMemorySize() {
    std::function<int()> source;
    {
        std::lock_guard lock(SourceLock());
        source = Source();
    }
    return source ? source() : ReadSystemMemorySize(kMeminfoPath);
}

void SystemInfo::SetSystemMemorySizeSource(std::function<int()> source) {
    std::lock_guard lock(SourceLock());
    Source() = std::move(source);
}

void SystemInfo::Reset() {
    SetSystemMemorySizeSource({});
}

} // namespace Platform
