/*
 * Hands out per-path locks with rising tickets, so that overlapping operations on one path can run
 * one at a time and an outdated one can be recognised. Take creates or joins the path's entry, and
 * the returned handle keeps it in the map until the last handle is released. Handles hold a plain
 * pointer to their PathLocks, which must therefore outlive them.
 */
#include "Scripts/PlatformCore/Managers/LevelData/PathLocks.h"

#include <utility>

namespace ZiBPlatform::Managers {

PathLocks::Handle::Handle(PathLocks* owner, std::string path, std::shared_ptr<Entry> entry,
                          std::uint64_t ticket)
    : _owner(owner), _path(std::move(path)), _entry(std::move(entry)), _ticket(ticket) {}

// Clearing the source's owner makes its later Release do nothing, so the user is counted once.
PathLocks::Handle::Handle(Handle&& other) noexcept
    : _owner(std::exchange(other._owner, nullptr)), _path(std::move(other._path)),
      _entry(std::move(other._entry)), _ticket(other._ticket) {}

PathLocks::Handle& PathLocks::Handle::operator=(Handle&& other) noexcept {
    if (this != &other) {
        Release();
        _owner = std::exchange(other._owner, nullptr);
        _path = std::move(other._path);
        _entry = std::move(other._entry);
        _ticket = other._ticket;
    }
    return *this;
}

PathLocks::Handle::~Handle() {
    Release();
}

// The mutex lives in the entry this handle keeps alive, so the returned lock must be let go before
// the handle is.
std::unique_lock<std::mutex> PathLocks::Handle::Lock() const {
    return std::unique_lock<std::mutex>(_entry->mutex);
}

// If ticket 2 has been applied, ticket 1 is outdated and 3 is current. Neither this nor
// MarkApplied takes the mutex, so hold Lock() from the check through to the mark.
bool PathLocks::Handle::IsCurrent() const {
    return _ticket > _entry->applied;
}

void PathLocks::Handle::MarkApplied() const {
    if (_ticket > _entry->applied) {
        _entry->applied = _ticket;
    }
}

void PathLocks::Handle::Release() {
    if (auto* owner = std::exchange(_owner, nullptr)) {
        owner->Release(_path, _entry);
        _entry.reset();
    }
}

PathLocks::Handle PathLocks::Take(const std::string& path) {
    std::lock_guard lock(_lock);
    auto& entry = _entries[path];
    if (!entry) {
        entry = std::make_shared<Entry>();
    }
    ++entry->users;
    return Handle(this, path, entry, ++entry->issued);
}

void PathLocks::Release(const std::string& path, const std::shared_ptr<Entry>& entry) {
    std::lock_guard lock(_lock);
    if (--entry->users > 0) {
        return;
    }
    // Erasing with the last user keeps the map from growing; the next Take of this path starts a
    // new entry with its own ticket count.
    if (auto found = _entries.find(path); found != _entries.end() && found->second == entry) {
        _entries.erase(found);
    }
}

size_t PathLocks::Count() const {
    std::lock_guard lock(_lock);
    return _entries.size();
}

bool PathLocks::Contains(const std::string& path) const {
    std::lock_guard lock(_lock);
    return _entries.count(path) != 0;
}

} // namespace ZiBPlatform::Managers
