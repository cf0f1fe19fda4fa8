#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace ZiBPlatform::Managers {

// One lock per file path, shared by every writer and deleter of that path in the process, so operations
// on one file run one after the other while other files go on in parallel.
//
// A path's entry lives while any handle to it does: an operation that is still waiting for the lock keeps
// the entry, so a later operation on the same path queues behind it instead of making a second lock.
// Each handle carries a ticket in the order handles were taken; an operation that gets the lock after a
// later one has already changed the file is superseded and must leave the file alone, so the last
// operation asked for is the one whose result stays on disk.
//
// Thread safety: every member may be called from any thread. A handle is used by one thread at a time.
class PathLocks {
    struct Entry {
        std::mutex mutex;
        int users = 0;             // handles alive; guarded by the map's lock
        std::uint64_t issued = 0;  // last ticket handed out; guarded by the map's lock
        std::uint64_t applied = 0; // ticket of the last operation that changed the file; under `mutex`
    };

public:
    class Handle {
    public:
        Handle() = default;
        Handle(Handle&& other) noexcept;
        Handle& operator=(Handle&& other) noexcept;
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        ~Handle();

        // Blocks until this path is free; the file is this caller's until the returned lock goes.
        std::unique_lock<std::mutex> Lock() const;
        // With the lock held: false when an operation taken after this one has changed the file already.
        bool IsCurrent() const;
        // With the lock held: records that this operation changed the file.
        void MarkApplied() const;
        std::uint64_t Ticket() const noexcept { return _ticket; }
        // Drops the reference early (the destructor does it otherwise).
        void Release();

    private:
        friend class PathLocks;
        Handle(PathLocks* owner, std::string path, std::shared_ptr<Entry> entry, std::uint64_t ticket);

        PathLocks* _owner = nullptr;
        std::string _path;
        std::shared_ptr<Entry> _entry;
        std::uint64_t _ticket = 0;
    };

    PathLocks() = default;
    PathLocks(const PathLocks&) = delete;
    PathLocks& operator=(const PathLocks&) = delete;

    // The path's lock, made when the path has none, with the next ticket of that path. The map must
    // outlive every handle it gave out.
    Handle Take(const std::string& path);
    // Paths that have an entry now.
    size_t Count() const;
    bool Contains(const std::string& path) const;

private:
    void Release(const std::string& path, const std::shared_ptr<Entry>& entry);

    mutable std::mutex _lock;
    std::unordered_map<std::string, std::shared_ptr<Entry>> _entries;
};

} // namespace ZiBPlatform::Managers
