/*
 * Queues whole-file cache writes and carries each out once, either on the thread pool or during a
 * flush on the main thread. Adding a write takes its path handle at once, which fixes its place
 * among writes to the same path before any work starts. Both routes end in the same locked step,
 * where the `done` flag keeps the second arrival from writing again. The pending list itself is
 * touched on the main thread only.
 */
#include "Scripts/PlatformCore/Managers/LevelData/CacheFileWriter.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Loop/Application.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Storage/Files.h"
#include "Platform/Tasks/Awaitables.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace ZiBPlatform::Managers {

using Platform::Files;
using VIDazedize::Utils::CustomLogger;

struct CacheFileWriter::Pending {
    // Members initialise in declaration order, so `lock` is taken with the member `path`, already
    // filled; declaring `lock` above it would pass an unset string.
    Pending(Write write, PathLocks& locks)
        : folder(std::move(write.folder)), path(std::move(write.path)), serialize(std::move(write.serialize)),
          label(write.label), lock(locks.Take(path)) {}

    const std::string folder;
    const std::string path;
    const std::function<std::string()> serialize;
    const int label;
    PathLocks::Handle lock; // released on the main thread when the write's task ends
    bool done = false;      // under the path's lock
};

namespace {
std::string FailureLine(int label, const std::exception& e) {
    return fmt::format("Failed to cache level data model {0}. Exception: {1}", label,
                       Platform::DescribeException(e));
}
} // namespace

CacheFileWriter::CacheFileWriter(PathLocks& locks) : _locks(locks) {}

CacheFileWriter::~CacheFileWriter() = default;

CacheFileWriter::PendingPtr CacheFileWriter::Add(Write write) {
    StartFlushHooks();
    auto pending = std::make_shared<Pending>(std::move(write), _locks);
    _pending.push_back(pending);
    return pending;
}

void CacheFileWriter::Remove(const PendingPtr& pending) {
    std::erase(_pending, pending);
}

// A write that has been overtaken counts as done without touching the file. If serializing or
// writing throws, `done` stays false and a later call tries again.
void CacheFileWriter::WritePending(Pending& pending) {
    auto lock = pending.lock.Lock();
    if (pending.done) {
        return;
    }
    if (pending.lock.IsCurrent()) {
        Files::WriteAllText(pending.path, pending.serialize());
        pending.lock.MarkApplied();
    }
    pending.done = true;
}

// Not done in the constructor, where `shared_from_this` would throw. With no application running
// the flag stays false, so the next added write tries again.
void CacheFileWriter::StartFlushHooks() {
    if (_flushHooksStarted || !Platform::Application::TryCurrent()) {
        return;
    }
    _flushHooksStarted = true;
    _flushHooks.Start(shared_from_this(), &CacheFileWriter::FlushPendingWrites);
}

void CacheFileWriter::FlushPendingWrites() {
    // A copy: what is written here leaves the list now, its queued hop later finds nothing left to do.
    const auto pending = _pending;
    for (const auto& write : pending) {
        try {
            Files::CreateDirectory(write->folder);
            WritePending(*write);
            Remove(write);
        } catch (const std::exception& e) {
            // A failed write stays in the list with `done` unset, so its own task still attempts
            // it.
            CustomLogger::LogError(this, FailureLine(write->label, e));
        }
    }
}

// `self` is held by value so the writer survives the suspension. `Done` runs on success, failure
// and cancellation alike; removing an entry a flush already took out does nothing.
Platform::Task<std::string> CacheFileWriter::Run(std::shared_ptr<CacheFileWriter> self, PendingPtr pending) {
    struct Done {
        CacheFileWriter& writer;
        const PendingPtr& pending;
        ~Done() {
            writer.Remove(pending);
            // Here rather than with the last reference, which the worker may drop a moment later: the
            // path's entry is gone by the time the task ends.
            pending->lock.Release();
        }
    } done{*self, pending};
    Files::CreateDirectory(pending->folder);
    auto work = Platform::RunOnThreadPool([pending] { WritePending(*pending); });
    co_await work;
    co_return pending->path;
}

Platform::Task<std::string> CacheFileWriter::WriteFile(Write write) {
    return Run(shared_from_this(), Add(std::move(write)));
}

Platform::Task<> CacheFileWriter::WriteFiles(std::vector<Write> writes) {
    std::vector<PendingPtr> pending;
    pending.reserve(writes.size());
    for (auto& write : writes) {
        pending.push_back(Add(std::move(write)));
    }
    auto self = shared_from_this();
    std::exception_ptr cancelled;
    size_t next = 0;
    for (; next < pending.size(); ++next) {
        try {
            auto write = Run(self, pending[next]);
            co_await write;
        } catch (const Platform::OperationCanceledException&) {
            cancelled = std::current_exception();
            break;
        } catch (const std::exception& e) {
            CustomLogger::LogError(self.get(), FailureLine(pending[next]->label, e));
        }
    }
    if (cancelled) {
        // Drops the writes whose turn never came, so a later flush does not write them: with five
        // files and a cancel at index 2, entries 2 to 4 go, the first of them already removed by
        // its own task.
        for (; next < pending.size(); ++next) {
            self->Remove(pending[next]);
        }
        std::rethrow_exception(cancelled);
    }
}

} // namespace ZiBPlatform::Managers
