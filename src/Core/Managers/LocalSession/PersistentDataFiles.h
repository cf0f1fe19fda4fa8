#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VIDazedize::Managers::LocalSession {

// The files of one save name in the persistent-data folder: the current file, the file being written
// ("New_") and the previous version ("Backup_").
struct PersistentDataPaths {
    std::string current;
    std::string fresh;
    std::string backup;

    static PersistentDataPaths For(const std::string& saveName);
    static PersistentDataPaths In(const std::string& folder, const std::string& saveName);
};

// A save's stored form: (field name, the field's JSON text), taken from the record or from one rebuilt from
// its image.
using PersistentFieldTexts = std::vector<std::pair<std::string, std::string>>;

// One save ready to be written, holding only texts, so it may run on any thread.
struct PersistentSaveJob {
    // Shared: a service makes them once per save name.
    std::shared_ptr<const PersistentDataPaths> paths;
    PersistentFieldTexts fields;
    // False when the current file is known to be unreadable: it must not take the backup's place.
    bool keepBackup = true;
    std::uint64_t sequence = 0;
};

// Writing saves so that a crash at any moment leaves the current file or its backup whole, and an older
// save that finishes after a newer one never overwrites it.
class PersistentDataFiles {
public:
    PersistentDataFiles() = delete;

    enum class CommitResult { Written, Superseded };

    // Orders saves: a later number wins over an earlier one, whichever reaches the disk first.
    static std::uint64_t NextSequence();
    // The compact field-dictionary text: one object whose members hold each field's JSON text as a string.
    static std::string ToText(const PersistentFieldTexts& fields);
    // Writes the job's text as the current file. With a current file present the text goes to the "New_"
    // file first, which then replaces the current one (the previous content kept as the backup when the
    // job says so); without one it is written straight. Commits of all saves run one at a time. Throws on
    // a failed write, leaving the current file and the backup as they were.
    static CommitResult Commit(const PersistentSaveJob& job);
};

} // namespace VIDazedize::Managers::LocalSession
