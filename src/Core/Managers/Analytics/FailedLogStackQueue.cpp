/*
 * Holds failed posts in a deque sorted by when they were first sent, with a running byte total of
 * URLs and bodies. Push makes room and inserts, using DropOldest to evict from the front;
 * TakeMerged joins the bodies by editing text, without parsing the JSON, and resets the queue.
 */
#include "Core/Managers/Analytics/FailedLogStackQueue.h"
#include "Platform/Runtime/TextCase.h"

#include <algorithm>
#include <string_view>

namespace VIDazedize::Managers::Analytics {

namespace {

// The elements' text of an array text, or none for a text that is no array ("[ ... ]").
bool ArrayInner(std::string_view stack, std::string_view& inner) {
    // Only the outer brackets are checked. The view handed back points into the caller's text,
    // which must outlive it, and "[ ]" gives an empty view.
    const auto array = Platform::Text::Trim(stack, Platform::Text::LineWhiteSpace);
    if (array.size() < 2 || array.front() != '[' || array.back() != ']') {
        return false;
    }
    inner = array.substr(1, array.size() - 2);
    inner = Platform::Text::IsBlank(inner, Platform::Text::LineWhiteSpace) ? std::string_view() : inner;
    return true;
}

} // namespace

void FailedLogStackQueue::Push(std::string url, std::string stack, std::uint64_t sent) {
    const std::size_t size = url.size() + stack.size();
    if (size > _maxBytes) {
        _droppedStacks += 1;
        _droppedBytes += stack.size();
        return;
    }
    while (!_stacks.empty() && _bytes + size > _maxBytes) {
        DropOldest();
    }
    _bytes += size;
    // upper_bound places equal stamps after those already queued, so ties, and stacks pushed with
    // the default Last, keep their arrival order.
    const auto at =
        std::upper_bound(_stacks.begin(), _stacks.end(), sent,
                         [](std::uint64_t order, const Stack& queued) { return order < queued.sent; });
    _stacks.insert(at, Stack{std::move(url), std::move(stack), sent});
}

// Needs a non-empty queue. The sizes are read before pop_front, which ends the reference.
void FailedLogStackQueue::DropOldest() {
    const Stack& oldest = _stacks.front();
    _bytes -= oldest.url.size() + oldest.body.size();
    _droppedStacks += 1;
    _droppedBytes += oldest.body.size();
    _stacks.pop_front();
}

std::vector<std::pair<std::string, std::string>> FailedLogStackQueue::TakeMerged() {
    std::vector<std::pair<std::string, std::string>> merged;
    // A text that is no array (none of ours) goes on its own rather than break a merged one.
    std::vector<std::pair<std::string, std::string>> unmerged;
    for (auto& stack : _stacks) {
        std::string_view inner;
        if (!ArrayInner(stack.body, inner)) {
            unmerged.emplace_back(std::move(stack.url), std::move(stack.body));
            continue;
        }
        auto it = merged.begin();
        while (it != merged.end() && it->first != stack.url) {
            ++it;
        }
        if (it == merged.end()) {
            merged.emplace_back(std::move(stack.url), "[");
            it = merged.end() - 1;
        }
        // "[1,2]" and "[3]" for one URL grow as "[", "[1,2", "[1,2,3". A size above 1 means
        // something follows the bracket, so empty arrays add no stray comma.
        if (!inner.empty()) {
            if (it->second.size() > 1) {
                it->second += ',';
            }
            it->second.append(inner);
        }
    }
    for (auto& [url, body] : merged) {
        body += ']';
    }
    for (auto& entry : unmerged) {
        merged.push_back(std::move(entry));
    }
    _stacks.clear();
    _bytes = 0;
    _droppedStacks = 0;
    _droppedBytes = 0;
    return merged;
}

} // namespace VIDazedize::Managers::Analytics
