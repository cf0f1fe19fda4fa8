/*
 * Keeps named strings in one JSON object that is read from disk on each call, with nothing cached
 * in between. Get, Set and Delete hold one process-wide mutex throughout, so a read followed by a
 * write cannot lose another thread's change. Changes go out through WritePrivateFileAtomically,
 * whose fixed temporary name also relies on that lock.
 */
#include "Platform/Storage/SecretStore.h"

#include "Platform/Console/Console.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/PrivateFile.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <sys/stat.h>

namespace Platform {

namespace {

std::mutex& StoreLock() {
    static std::mutex lock;
    return lock;
}

// The whole file, or none when missing or unreadable. Never a value in a log line.
nlohmann::json ReadLocked(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return nlohmann::json::object();
    }
    // Mode 0644 has group and other bits set, so it becomes 0600; if chmod fails, reading still
    // goes on.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0) {
        Console::LogWarning("The secret store could not make " + path + " private: " + std::strerror(errno));
    }
    nlohmann::json json;
    try {
        // With parse exceptions turned off, bad JSON yields a discarded value that the object
        // check below rejects; the catch is for a failed file read.
        json = nlohmann::json::parse(Files::ReadRegularFileText(path), nullptr, false);
    } catch (const std::exception& e) {
        Console::LogError("The secret store could not be read: " + std::string(e.what()));
        return nlohmann::json::object();
    }
    if (!json.is_object()) {
        Console::LogError("The secret store " + path + " does not read; it is treated as empty.");
        return nlohmann::json::object();
    }
    return json;
}

void WriteLocked(const std::string& path, const nlohmann::json& json) {
    WritePrivateFileAtomically(path, json.dump(), "The secret store");
}

} // namespace

std::string SecretStore::Path() {
    return Files::Combine(Files::persistentDataPath(), FileName);
}

std::optional<std::string> SecretStore::Get(std::string_view name) {
    std::lock_guard guard(StoreLock());
    const nlohmann::json json = ReadLocked(Path());
    auto it = json.find(std::string(name));
    if (it == json.end() || !it->is_string()) {
        return std::nullopt;
    }
    return it->get<std::string>();
}

void SecretStore::Set(std::string_view name, std::string_view value) {
    std::lock_guard guard(StoreLock());
    const std::string path = Path();
    nlohmann::json json = ReadLocked(path);
    json[std::string(name)] = std::string(value);
    // The temporary file is created in this folder, so the folder must exist before the write.
    Files::CreateDirectory(Files::persistentDataPath());
    WriteLocked(path, json);
}

void SecretStore::Delete(std::string_view name) {
    std::lock_guard guard(StoreLock());
    const std::string path = Path();
    nlohmann::json json = ReadLocked(path);
    // An absent name ends here without rewriting the file.
    if (json.erase(std::string(name)) == 0) {
        return;
    }
    WriteLocked(path, json);
}

} // namespace Platform
