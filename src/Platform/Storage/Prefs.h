#pragma once

#include "Platform/Storage/IOException.h"

#include <string>
#include <string_view>

namespace Platform {

// The settings store could not be written (or saved); carries the database file's path and the OS error
// number when the failure came from the OS.
class PrefsException : public IOException {
public:
    using IOException::IOException;
};

// The stored key-value settings: int, float and string values by key, in one SQLite file in the
// persistent-data folder. Every operation may be called from any thread.
//
// The database opens on first use (and again when the persistent-data folder has changed since). Each Set
// and Delete is its own committed transaction on a write-ahead log with full syncs, so a crash or power
// loss keeps every write that returned. Keys and values are bound as statement parameters: any text,
// quotes, semicolons and NUL bytes included, is stored as it is.
//
// A value keeps the type it was set with: reading it as another type gives the default, and HasKey is true
// for every type. Reads never throw: a store that cannot be read is logged and gives the default. Writes
// raise PrefsException, so a lost write is never silent. A file that is not a sound database is moved
// aside (FileName + ".corrupt", numbered when taken) with an error line, and a fresh store replaces it.
class Prefs {
public:
    static constexpr const char* FileName = "prefs.sqlite";

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static bool HasKey(std::string_view key);
    // Removing a key that is not there is not an error.
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Every Set is already durable; this folds the write-ahead log into the database file.
    static void Save();

    // The database file in the current persistent-data folder.
    static std::string DatabasePath();

    // Closes the database (it reopens on the next call), so a test's temporary folder can be removed.
    static void ResetForTests();
};

} // namespace Platform
