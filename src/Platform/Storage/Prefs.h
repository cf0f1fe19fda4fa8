#pragma once

#include "Platform/Storage/IOException.h"

#include <string>
#include <string_view>

namespace Platform {

class Application;

// The settings store could not be written (or saved); carries the database file's path and the OS error
// number when the failure came from the OS.
class PrefsException : public IOException {
public:
    using IOException::IOException;
};

// The stored key-value settings: int, float and string values by key, in one SQLite file in the
// persistent-data folder. Every operation may be called from any thread.
//
// The values live in memory: the file is read on first use (and again when the persistent-data folder has
// changed since; the changes made for the old folder are written there first). Set and Delete change
// memory at once, so a read right after gives the new value, and a writer thread of the store takes the
// pending changes to the file in batches, one transaction each. Save writes them durably (synced) and
// returns once they are on disk; so do the pause, focus loss and quit of the running Application, and the
// store's own shutdown. A crash loses at most the changes since the last of those the writer had not yet
// reached; a power loss, those since the last durable write.
//
// A write that fails is reported with an error line and its changes are kept: the writer tries again
// later, and Save raises PrefsException, so a caller that asks for durability learns of the failure. Keys
// and values are bound as statement parameters: any text, quotes, semicolons and NUL bytes included, is
// stored as it is.
//
// A value keeps the type it was set with: reading it as another type gives the default, and HasKey is true
// for every type. Reads never throw: a store that cannot be read is logged, and the read gives what was set
// since, or else the default. A file that is not a sound database is moved aside (FileName + ".corrupt",
// numbered when taken) with an error line, and a fresh store replaces it with the values in memory.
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
    // Writes every pending change and syncs the file; throws PrefsException when that fails (the changes
    // are kept for the next attempt).
    static void Save();
    // Save for a caller that goes on whatever happens (a read-only folder, a full disk): a failure is
    // logged as one error line naming `what` could not be written, the values stay in memory and the
    // writer tries again later. False when it failed.
    static bool TrySave(std::string_view what) noexcept;

    // Saves at the application's pause, focus loss and quit. Any use of the store on the running
    // application's main thread attaches to it; a runner calls this to cover changes made before that or
    // only on other threads. Attaching again is harmless, and the attachment ends with the application.
    static void AttachTo(Application& app);

    // The database file in the current persistent-data folder.
    static std::string DatabasePath();

    // Writes what is pending, closes the database and forgets the values, so the next call reads the file
    // as a new process would and a test's temporary folder can be removed. Call it while no other thread
    // uses the store.
    static void ResetForTests();
    // Waits until the writer has written (not synced) every change made before the call; false when its
    // attempt failed or the time ran out first.
    static bool WaitForWriterForTests(double timeoutSeconds = 10.0);
    // Every write to the file fails with this OS error (ENOSPC, EROFS) until set back to 0, as on a full
    // disk or a read-only folder; reads are not affected.
    static void SetWriteFaultForTests(int errorNumber);
};

} // namespace Platform
