#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <utility>

namespace Platform::Backend {

// What one part of the backend stand-in keeps between runs, as a real backend keeps it in its database: one
// JSON file in the stand-in's state folder. The folder is made readable and writable by the user only
// before anything is written into it, each file too; every write replaces the file whole. Without a folder
// nothing is kept. A file that does not read is moved aside (".corrupt") and the part starts empty; a write
// that fails is logged and the part keeps its state in memory. Not thread-safe: the owning route calls it
// under its own lock.
class StateFile {
public:
    explicit StateFile(std::string name) : _name(std::move(name)) {}

    // Empty: nothing is kept.
    void SetFolder(std::string folder) { _folder = std::move(folder); }
    bool Keeps() const noexcept { return !_folder.empty(); }

    // The kept state; none without a folder or a readable file.
    std::optional<nlohmann::json> Read() const;
    void Write(const nlohmann::json& state) const;

private:
    std::string Path() const;

    std::string _name;
    std::string _folder;
};

} // namespace Platform::Backend
