#pragma once

#include "Core/Managers/LocalSession/SaveFlushHooks.h"
#include "Platform/Runtime/Object.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/PlatformCore/Managers/LevelData/PathLocks.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ZiBPlatform::Managers {

// The write queue of a level cache: each write is a whole file (temporary file, then rename) made on the
// thread pool under its path's lock, in the order asked for; a write that a later one on the same path has
// overtaken leaves the file alone. Writes still waiting when the application pauses, loses focus or quits
// are written on the main thread before that notification returns.
//
// Threads: call on the main thread; the tasks resume there. The text is made by the write's own `serialize`,
// on whichever thread writes it, so it must only read data that no one changes any more.
class CacheFileWriter : public Platform::Object, public std::enable_shared_from_this<CacheFileWriter> {
public:
    struct Write {
        std::string folder;
        std::string path;
        std::function<std::string()> serialize;
        // For the failure line: "Failed to cache level data model {label}".
        int label = 0;
    };

    // The lock map of the paths this writer's cache uses (one per cache, process-wide).
    explicit CacheFileWriter(PathLocks& locks);
    ~CacheFileWriter() override;
    CacheFileWriter(const CacheFileWriter&) = delete;
    CacheFileWriter& operator=(const CacheFileWriter&) = delete;

    // One file; yields its path, fails with the write's failure.
    Platform::Task<std::string> WriteFile(Write write);
    // The files one after another, each failure logged and the next one written; every file is waiting
    // from the start, so a quit before its turn still writes it.
    Platform::Task<> WriteFiles(std::vector<Write> writes);

    // Writes every file still waiting, now, on the calling (main) thread.
    void FlushPendingWrites();
    size_t PendingWriteCount() const noexcept { return _pending.size(); }

private:
    struct Pending;
    using PendingPtr = std::shared_ptr<Pending>;

    PendingPtr Add(Write write);
    void Remove(const PendingPtr& pending);
    static void WritePending(Pending& pending);
    static Platform::Task<std::string> Run(std::shared_ptr<CacheFileWriter> self, PendingPtr pending);
    void StartFlushHooks();

    PathLocks& _locks;
    std::vector<PendingPtr> _pending; // in the order asked for; main thread only
    VIDazedize::Managers::LocalSession::SaveFlushHooks _flushHooks;
    bool _flushHooksStarted = false;
};

} // namespace ZiBPlatform::Managers
