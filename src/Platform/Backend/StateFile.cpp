#include "Platform/Backend/StateFile.h"

#include "Platform/Console/Console.h"
#include "Platform/Storage/Files.h"

#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace Platform::Backend {

namespace {

// The state names the players' accounts and what they were paid: for this user only. A mode that cannot
// be set (a file system without modes) is logged once per write, not fatal.
void MakePrivate(const std::string& path, std::filesystem::perms mode) {
    std::error_code error;
    std::filesystem::permissions(path, mode, std::filesystem::perm_options::replace, error);
    if (error) {
        Console::LogWarning("The backend stand-in could not make " + path + " private: " + error.message());
    }
}

} // namespace

std::string StateFile::Path() const {
    return Files::Combine(_folder, _name);
}

std::optional<nlohmann::json> StateFile::Read() const {
    if (!Keeps() || !Files::Exists(Path())) {
        return std::nullopt;
    }
    const std::string path = Path();
    try {
        auto state = nlohmann::json::parse(Files::ReadAllText(path), nullptr, false);
        if (state.is_object()) {
            return state;
        }
    } catch (const std::exception&) {
        // Unreadable: moved aside below.
    }
    // Its text is not logged: it names players.
    Console::LogError("The backend stand-in's state file could not be read and was moved aside: " + path);
    try {
        Files::Move(path, path + ".corrupt", true);
    } catch (const std::exception& e) {
        Console::LogError("The backend stand-in's state file could not be moved aside: " +
                          std::string(e.what()));
    }
    return std::nullopt;
}

void StateFile::Write(const nlohmann::json& state) const {
    if (!Keeps()) {
        return;
    }
    try {
        Files::CreateDirectory(_folder);
        MakePrivate(_folder, std::filesystem::perms::owner_all);
        Files::WriteAllText(Path(), state.dump());
        MakePrivate(Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    } catch (const std::exception& e) {
        Console::LogError("The backend stand-in could not keep its state: " + std::string(e.what()));
    }
}

} // namespace Platform::Backend
