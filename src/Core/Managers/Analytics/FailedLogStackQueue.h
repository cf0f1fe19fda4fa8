#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace VIDazedize::Managers::Analytics {

// The event stacks whose post failed in a way worth retrying, waiting for the next retry: one queue,
// bounded in bytes, the oldest stacks dropped first (and counted) so an offline device cannot pile them up.
// A retry takes them all, merged into one JSON array per URL. Main thread only.
class FailedLogStackQueue {
public:
    static constexpr std::size_t DefaultMaxBytes = 1024 * 1024;

    explicit FailedLogStackQueue(std::size_t maxBytes = DefaultMaxBytes) : _maxBytes(maxBytes) {}

    static constexpr std::uint64_t Last = std::numeric_limits<std::uint64_t>::max();

    // Keeps the stack (a JSON array text) in the order of `sent` (when it was first posted: failures may
    // come back in another order), dropping the oldest ones while the bound is passed; a stack larger than
    // the bound on its own is dropped at once.
    void Push(std::string url, std::string stack, std::uint64_t sent = Last);
    // The queued stacks, each URL's merged into one array in the order they were sent (URLs in the order
    // of their first stack); the queue is left empty, the drop counters at zero.
    std::vector<std::pair<std::string, std::string>> TakeMerged();

    bool Empty() const noexcept { return _stacks.empty(); }
    std::size_t Count() const noexcept { return _stacks.size(); }
    std::size_t Bytes() const noexcept { return _bytes; }
    // Dropped over the bound since the last TakeMerged.
    std::size_t DroppedStacks() const noexcept { return _droppedStacks; }
    std::size_t DroppedBytes() const noexcept { return _droppedBytes; }

private:
    struct Stack {
        std::string url;
        std::string body;
        std::uint64_t sent = 0;
    };

    void DropOldest();

    std::deque<Stack> _stacks;
    std::size_t _maxBytes;
    std::size_t _bytes = 0;
    std::size_t _droppedStacks = 0;
    std::size_t _droppedBytes = 0;
};

} // namespace VIDazedize::Managers::Analytics
