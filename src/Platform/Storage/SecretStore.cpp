#include "Platform/Storage/SecretStore.h"

#include "Platform/Console/Console.h"
#include "Platform/Storage/Files.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

std::mutex& StoreLock() {
    static std::mutex lock;
    return lock;
}

IOException Failure(const std::string& what, const std::string& path, int error) {
    return IOException("The secret store could not " + what + " " + path + ": " + std::strerror(error), path,
                       error);
}

// The whole file, or none when missing or unreadable. Never a value in a log line.
nlohmann::json ReadLocked(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return nlohmann::json::object();
    }
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0) {
        Console::LogWarning("The secret store could not make " + path + " private: " + std::strerror(errno));
    }
    nlohmann::json json;
    try {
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

void WriteAll(int fd, const std::string& text, const std::string& path) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            throw Failure("write", path, n < 0 ? errno : EIO);
        }
        written += static_cast<size_t>(n);
    }
}

// A new file created 0600 (never readable by others, not even for a moment), synced, renamed over the old.
void WriteLocked(const std::string& path, const nlohmann::json& json) {
    const std::string text = json.dump();
    const std::string temporary = path + ".tmp";
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        throw Failure("create", temporary, errno);
    }
    try {
        WriteAll(fd, text, temporary);
        if (::fsync(fd) != 0) {
            throw Failure("sync", temporary, errno);
        }
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    ::close(fd);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw Failure("replace", path, error);
    }
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    if (const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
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
    Files::CreateDirectory(Files::persistentDataPath());
    WriteLocked(path, json);
}

void SecretStore::Delete(std::string_view name) {
    std::lock_guard guard(StoreLock());
    const std::string path = Path();
    nlohmann::json json = ReadLocked(path);
    if (json.erase(std::string(name)) == 0) {
        return;
    }
    WriteLocked(path, json);
}

} // namespace Platform
