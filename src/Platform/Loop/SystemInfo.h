#pragma once

#include <functional>
#include <string>

namespace Platform {

// Facts about the device the application runs on. Thread-safe.
class SystemInfo {
public:
    // The device's total system memory in megabytes: the kernel's "MemTotal" of /proc/meminfo unless a
    // source was set. Throws IOException when the size cannot be read.
    static int systemMemorySize();

    // Reads "MemTotal" (kB) from a meminfo file and gives whole megabytes. Throws IOException when the
    // file cannot be read or carries no valid "MemTotal" line.
    static int ReadSystemMemorySize(const std::string& meminfoPath);

    // Where the size comes from instead (tests and runners that play another device); the source may
    // throw, and the error reaches the caller of systemMemorySize. An empty source restores the kernel's.
    static void SetSystemMemorySizeSource(std::function<int()> source);
    static void Reset();
};

} // namespace Platform
