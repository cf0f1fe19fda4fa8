#pragma once

#include "Platform/Storage/IOException.h"

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// This install's few secrets (the remembered login's custom id), kept apart from the prefs: one JSON file,
// FileName, in the persistent-data folder, readable by its user alone (0600 from its creation on) and
// replaced whole and atomically on every change, so a crash leaves the old file or the new one. Values are
// never logged. Every operation may be called from any thread.
class SecretStore {
public:
    static constexpr const char* FileName = "secrets.json";

    // The value stored under the name, or none: also when the file is missing or does not read (logged,
    // without its text). A file that others may read is made the user's alone.
    static std::optional<std::string> Get(std::string_view name);
    // Stores the value under the name, durably; throws IOException when the file cannot be written (the
    // file on disk is then untouched).
    static void Set(std::string_view name, std::string_view value);
    // Removes the name; a name not there is not an error. Throws IOException as Set does.
    static void Delete(std::string_view name);

    // The file of the current persistent-data folder.
    static std::string Path();
};

} // namespace Platform
