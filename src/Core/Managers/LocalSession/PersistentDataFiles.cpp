/*
 * Writes a save's field texts as one JSON object to its current file, going through a fresh file
 * once a current one exists. Jobs carry numbers from a process-wide counter, and one lock orders
 * the commits, so a slow older save cannot overwrite a newer one.
 */
#include "Core/Managers/LocalSession/PersistentDataFiles.h"

#include "Platform/Json/JsonValue.h"
#include "Platform/Storage/Files.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <unordered_map>

namespace VIDazedize::Managers::LocalSession {

namespace {

struct CommitState {
    std::mutex lock;
    // Per current file, the sequence number of the save that reached it last.
    std::unordered_map<std::string, std::uint64_t> lastWritten;
};

CommitState& State() {
    static CommitState state;
    return state;
}

std::atomic<std::uint64_t> g_sequence{0};

} // namespace

PersistentDataPaths PersistentDataPaths::For(const std::string& saveName) {
    return In(Platform::Files::persistentDataPath(), saveName);
}

PersistentDataPaths PersistentDataPaths::In(const std::string& folder, const std::string& saveName) {
    return {Platform::Files::Combine(folder, saveName), Platform::Files::Combine(folder, "New_" + saveName),
            Platform::Files::Combine(folder, "Backup_" + saveName)};
}

std::uint64_t PersistentDataFiles::NextSequence() {
    // Numbers start at 1, above the 0 a new lastWritten entry holds. Relaxed order is enough for
    // unique, rising numbers, but it publishes no other data between threads.
    return g_sequence.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::string PersistentDataFiles::ToText(const PersistentFieldTexts& fields) {
    auto object = Platform::JsonValue::MakeObject();
    for (const auto& [name, text] : fields) {
        object.Append(name, Platform::JsonValue(text));
    }
    return object.Dump();
}

PersistentDataFiles::CommitResult PersistentDataFiles::Commit(const PersistentSaveJob& job) {
    // Built before the lock is taken, so other commits do not wait for the serialising.
    const std::string text = ToText(job.fields);
    const auto& paths = *job.paths;
    auto& state = State();
    std::lock_guard guard(state.lock);
    auto& lastWritten = state.lastWritten[paths.current];
    // If save 6 gets the lock before save 5, lastWritten is 6 and save 5 returns here without
    // touching a file. An equal number passes, so a job can be committed again.
    if (lastWritten > job.sequence) {
        return CommitResult::Superseded;
    }
    if (!Platform::Files::Exists(paths.current)) {
        Platform::Files::WriteAllText(paths.current, text);
    } else {
        // Each step is a rename of a whole file: a crash leaves either the old pair or the new one.
        Platform::Files::WriteAllText(paths.fresh, text);
        try {
            Platform::Files::Replace(paths.fresh, paths.current,
                                     job.keepBackup ? paths.backup : std::string());
        } catch (...) {
            try {
                Platform::Files::Delete(paths.fresh);
            } catch (const std::exception&) {
                // The write error below is the one worth reporting.
            }
            throw;
        }
    }
    // Reached only after the write succeeded; a throw leaves the old number, so a failed save does
    // not block an earlier one still waiting.
    lastWritten = job.sequence;
    return CommitResult::Written;
}

} // namespace VIDazedize::Managers::LocalSession
