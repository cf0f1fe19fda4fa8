#pragma once

#include <functional>
#include <optional>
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

    // --- the device's identity
    // Stable for the machine, across installs and persistent-data folders: derived (one-way) from the
    // machine id (/etc/machine-id, else /var/lib/dbus/machine-id, else the host name), never the id itself.
    // The engine's unique device identifier: 32 lowercase hexadecimal digits.
    static std::string deviceUniqueIdentifier();
    // The Android secure setting "android_id" as the content resolver gives it: 16 lowercase hexadecimal
    // digits, another derivation of the same machine id.
    static std::string androidId();
    // The device model and the operating system's text, as shown to outside services.
    static std::string deviceModel();
    static std::string operatingSystem();
    // Plays another machine (tests): the ids derive from this text instead; none restores the machine's.
    static void SetMachineIdForTests(std::optional<std::string> machineId);

    // Every source back to the machine's.
    static void Reset();
};

} // namespace Platform
