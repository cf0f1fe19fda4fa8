#include "Platform/Loop/SystemInfo.h"

#include "Platform/Runtime/Crypto.h"
#include "Platform/Storage/IOException.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <mutex>
#include <sstream>
#include <sys/utsname.h>
#include <unistd.h>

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

std::optional<std::string>& MachineIdOverride() {
    static std::optional<std::string> id;
    return id;
}

std::string FirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\n')) {
        line.pop_back();
    }
    return line;
}

std::string ReadMachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        if (auto id = FirstLine(path); !id.empty()) {
            return id;
        }
    }
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0 && host[0] != '\0') {
        return host;
    }
    return "unknown-machine";
}

std::string MachineId() {
    std::lock_guard lock(SourceLock());
    if (MachineIdOverride()) {
        return *MachineIdOverride();
    }
    static const std::string machine = ReadMachineId();
    return machine;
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

std::string SystemInfo::deviceUniqueIdentifier() {
    return Crypto::Sha256Hex("zib-device-unique-identifier:" + MachineId()).substr(0, 32);
}

std::string SystemInfo::androidId() {
    return Crypto::Sha256Hex("zib-android-id:" + MachineId()).substr(0, 16);
}

std::string SystemInfo::deviceModel() {
    utsname names{};
    if (uname(&names) != 0) {
        return "Linux device";
    }
    return std::string("Linux device (") + names.machine + ")";
}

std::string SystemInfo::operatingSystem() {
    utsname names{};
    if (uname(&names) != 0) {
        return "Linux";
    }
    return std::string(names.sysname) + " " + names.release;
}

void SystemInfo::SetMachineIdForTests(std::optional<std::string> machineId) {
    std::lock_guard lock(SourceLock());
    MachineIdOverride() = std::move(machineId);
}

void SystemInfo::Reset() {
    SetSystemMemorySizeSource({});
    SetMachineIdForTests(std::nullopt);
}

} // namespace Platform
