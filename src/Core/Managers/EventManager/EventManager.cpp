/*
 * Routes triggers and requests by key text, each key having a slot with a listener list, a handler
 * list and a queue of waiting requests. A caller finds the slot under the lock, through a small
 * cache in front of the map, takes a share of the list and runs the delegates after unlocking.
 * Registration and removal swap in a new list, so one being walked does not change. The first
 * handler of a key sends the queued requests back through CallbackRequest.
 */
#include "Core/Managers/EventManager/EventManager.h"

#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Console/Console.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <iterator>
#include <utility>

namespace VIDazedize::Managers {

namespace {

// One shared empty list per list type. It stands for a key that has a list with nothing in it,
// which differs from a null pointer, and being const it can serve many slots at once.
template <class List>
const std::shared_ptr<const List>& EmptyList() {
    static const std::shared_ptr<const List> empty = std::make_shared<const List>();
    return empty;
}

std::string KeyText(EventKey key) {
    return std::string(key.Text());
}

template <class Entry>
bool IsFreed(const Entry& entry) {
    return entry.IsOwnerFreed();
}

// A new list holding the entries whose owners are not freed.
template <class List>
std::shared_ptr<List> LiveCopy(const std::shared_ptr<const List>& list) {
    auto next = std::make_shared<List>();
    if (list) {
        next->reserve(list->size() + 1);
        std::copy_if(list->begin(), list->end(), std::back_inserter(*next),
                     [](const auto& entry) { return !IsFreed(entry); });
    }
    return next;
}

// Drops the entries of freed owners. The list is replaced, never changed in place: a trigger or request
// may be walking it. Lock held. The replaced list is handed back, to be released once the lock is: the
// delegates' captures may call the bus when destroyed.
template <class List>
[[nodiscard]] std::shared_ptr<const List> PruneFreed(std::shared_ptr<const List>& list) {
    // The scan comes first so that a list without freed owners is neither copied nor replaced;
    // null is returned then.
    if (list && std::any_of(list->begin(), list->end(), [](const auto& entry) { return IsFreed(entry); })) {
        return std::exchange(list, LiveCopy(list));
    }
    return nullptr;
}

} // namespace

namespace {

// The slots last looked up, by the key text's address, length and hash: a catalogue key is a constant, so
// its trigger or request finds its slot without the map's bucket division and text comparison. Guarded by
// the bus's lock; the bus is the process's one instance. Map nodes stay where they are while the map grows;
// only ResetForTests removes slots, and it empties this.
struct RecentSlot {
    const void* bus = nullptr;
    // Compared as an address and never read through, so it may outlive the text it pointed to.
    const char* text = nullptr;
    size_t size = 0;
    size_t hash = 0;
    // A KeySlot, untyped because that type is private to EventManager.
    void* slot = nullptr;
};
constexpr size_t RecentSlots = 64; // a power of two
std::array<RecentSlot, RecentSlots> g_recent{};

// The mask keeps the low six bits: hashes 72 and 200 both land on entry 8, where the later lookup
// overwrites the earlier one. A collision costs only a map search.
RecentSlot& RecentFor(EventKey key) noexcept {
    return g_recent[key.Hash() & (RecentSlots - 1)];
}

// Same bus, and same address, length and 64-bit hash: the same text.
bool IsRecent(const RecentSlot& recent, const void* bus, EventKey key) noexcept {
    // The hash matters when a buffer is reused for another text of equal length: address and size
    // match, but the hash tells them apart.
    return recent.slot && recent.bus == bus && recent.text == key.Text().data() &&
           recent.size == key.Text().size() && recent.hash == key.Hash();
}

void Remember(RecentSlot& recent, const void* bus, EventKey key, void* slot) noexcept {
    recent = {bus, key.Text().data(), key.Text().size(), key.Hash(), slot};
}

} // namespace

// Creates the slot on a miss, so even a trigger nobody listens to leaves one behind. The reference
// holds only under the lock: ResetForTests can remove the slot once it is released.
EventManager::KeySlot& EventManager::SlotFor(EventKey key) {
    auto& recent = RecentFor(key);
    if (IsRecent(recent, this, key)) {
        return *static_cast<KeySlot*>(recent.slot);
    }
    auto it = _slots.find(key);
    if (it == _slots.end()) {
        it = _slots.emplace(KeyText(key), KeySlot{}).first;
    }
    Remember(recent, this, key, &it->second);
    return it->second;
}

const EventManager::KeySlot* EventManager::FindSlot(EventKey key) const {
    auto& recent = RecentFor(key);
    if (IsRecent(recent, this, key)) {
        return static_cast<const KeySlot*>(recent.slot);
    }
    auto it = _slots.find(key);
    if (it == _slots.end()) {
        return nullptr;
    }
    // The map is the bus's own; only this const lookup sees its node as const.
    Remember(recent, this, key, const_cast<KeySlot*>(&it->second));
    return &it->second;
}

void EventManager::Trigger(EventKey key, const Platform::ArgsPtr& args) {
    std::shared_ptr<const ListenerList> listeners;
    {
        std::lock_guard lock(_lock);
        auto& slot = SlotFor(key);
        if (!slot.listeners) {
            slot.listeners = EmptyList<ListenerList>();
        }
        // This share keeps the old list alive when a listener registers or removes something. A
        // listener removed during the walk is thus still called, unless its owner is freed or
        // destroyed by then.
        listeners = slot.listeners;
    }
    // Errors are not caught: they reach the firer and stop the listeners after the failing one.
    bool metFreed = false;
    for (const auto& listener : *listeners) {
        // A destroyed owner's listener is skipped but stays in the list; only freed owners lead to
        // a cleanup.
        if (listener.IsOwnerFreed()) {
            metFreed = true;
        } else if (!listener.IsOwnerDestroyed()) {
            listener(args);
        }
    }
    if (metFreed) {
        // Declared before the guard and so destroyed after it: the old list is released once the
        // lock is free. The slot is looked up again because the lock was given up in between.
        std::shared_ptr<const ListenerList> retired;
        std::lock_guard lock(_lock);
        retired = PruneFreed(SlotFor(key).listeners);
    }
}

bool EventManager::Request(EventKey key, Platform::Value& value, const Platform::ArgsPtr& args) {
    std::shared_ptr<const HandlerList> handlers;
    {
        std::lock_guard lock(_lock);
        if (const auto* slot = FindSlot(key)) {
            handlers = slot->handlers;
        }
    }
    if (handlers) {
        // The last handler answers; one whose owner is gone can no longer be called, so the one before it
        // answers instead, and the gone ones are dropped before any handler runs.
        auto answering = std::find_if(handlers->rbegin(), handlers->rend(),
                                      [](const RequestHandler& handler) { return !handler.IsOwnerFreed(); });
        // With handlers A, B and C and C's owner freed, B answers and C is dropped. If only A's
        // owner is freed, C is found first and the list is left alone. The iterator stays valid
        // after the pruning because handlers still holds the old list.
        if (answering != handlers->rbegin()) {
            std::shared_ptr<const HandlerList> retired;
            std::lock_guard lock(_lock);
            retired = PruneFreed(SlotFor(key).handlers);
        }
        if (answering != handlers->rend()) {
            value = (*answering)(args);
            return true;
        }
        Platform::Console::LogWarning("Event with key " + KeyText(key) + " has no listeners");
    } else {
        Platform::Console::LogWarning("Event with key " + KeyText(key) + " not found");
    }
    value = Platform::Value();
    return false;
}

bool EventManager::CallbackRequest(EventKey key, const Platform::ArgsPtr& args) {
    {
        // The check and the push share one lock hold. A first handler registering at the same time
        // is either seen here or finds the request in the queue.
        std::unique_lock lock(_lock);
        auto& slot = SlotFor(key);
        // Only a null list queues. Once a key has had a handler its list stays, even empty, and a
        // request without a living handler then fails in Request instead of waiting.
        if (!slot.handlers) {
            slot.queue.push_back(args);
            slot.hasQueue = true;
            lock.unlock();
            Platform::Console::LogWarning("Request Listeners cannot action the request: " + KeyText(key) +
                                          ", adding to queue");
            return false;
        }
    }
    Platform::Value dropped;
    return Request(key, dropped, args);
}

// Only the list's existence is tested, so a key whose handlers were all removed passes.
void EventManager::RequireHandlerList(EventKey key) const {
    bool known = false;
    {
        std::lock_guard lock(_lock);
        const auto* slot = FindSlot(key);
        known = slot && slot->handlers;
    }
    if (!known) {
        throw EventMissingException("No key for async request " + KeyText(key));
    }
}

Platform::Task<Platform::Value> EventManager::AsyncRequest(EventKey key, const Platform::ArgsPtr& args) {
    // Checked outside the typed Request, which catches and logs exceptions: this one has to reach
    // the caller. A std::exception thrown by the handler before it returns its task is logged
    // there, and the caller gets a default task.
    RequireHandlerList(key);
    return Request<Platform::Task<Platform::Value>>(key, args);
}

Platform::Task<> EventManager::AsyncRequestNoParam(EventKey key, const Platform::ArgsPtr& args) {
    RequireHandlerList(key);
    return Request<Platform::Task<>>(key, args);
}

// Duplicates are not looked for: a listener added twice runs twice per trigger.
void EventManager::AddEventListener(EventKey key, EventListener listener) {
    std::shared_ptr<const ListenerList> retired;
    std::lock_guard lock(_lock);
    auto& slot = SlotFor(key);
    auto next = LiveCopy(slot.listeners);
    next->push_back(std::move(listener));
    retired = std::exchange(slot.listeners, std::move(next));
}

void EventManager::RemoveEventListener(EventKey key, const EventListener& listener) {
    std::shared_ptr<const ListenerList> retired;
    std::lock_guard lock(_lock);
    auto& slot = SlotFor(key);
    if (!slot.listeners) {
        slot.listeners = EmptyList<ListenerList>();
        return;
    }
    if (std::find(slot.listeners->begin(), slot.listeners->end(), listener) == slot.listeners->end()) {
        retired = PruneFreed(slot.listeners);
        return;
    }
    auto next = LiveCopy(slot.listeners);
    // Removes every equal entry, so one call undoes repeated additions of the same listener.
    std::erase(*next, listener);
    retired = std::exchange(slot.listeners, std::move(next));
}

// The slots keep their lists, now empty; a trigger already running finishes on the list it took.
void EventManager::RemoveAllEventListeners() {
    std::lock_guard lock(_lock);
    for (auto& [key, slot] : _slots) {
        if (slot.listeners && !slot.listeners->empty()) {
            slot.listeners = EmptyList<ListenerList>();
        }
    }
}

// Adding an equal handler again keeps its place: with A then B registered, setting A once more
// leaves B answering.
void EventManager::SetRequestListener(EventKey key, RequestHandler handler) {
    if (!handler) {
        Platform::Console::LogError("EventManager: Can't add request " + KeyText(key));
        return;
    }
    {
        std::shared_ptr<const HandlerList> retired;
        std::lock_guard lock(_lock);
        auto& slot = SlotFor(key);
        if (!slot.handlers) {
            slot.handlers = std::make_shared<const HandlerList>(1, std::move(handler));
        } else if (std::find(slot.handlers->begin(), slot.handlers->end(), handler) == slot.handlers->end()) {
            auto next = LiveCopy(slot.handlers);
            next->push_back(std::move(handler));
            retired = std::exchange(slot.handlers, std::move(next));
        } else {
            retired = PruneFreed(slot.handlers);
        }
    }
    // Runs after the lock is released, because the replay locks the same non-recursive mutex and
    // calls handlers.
    CheckRequestQueue(key);
}

void EventManager::CheckRequestQueue(EventKey key) {
    std::vector<Platform::ArgsPtr> queued;
    {
        std::lock_guard lock(_lock);
        auto& slot = SlotFor(key);
        if (!slot.hasQueue) {
            return;
        }
        // Taken out in one step, so each request goes to one replay even if another registration
        // checks the queue meanwhile.
        queued.swap(slot.queue);
        slot.hasQueue = false;
    }
    // Each queued request is answered once: a failing one is logged and the rest still run.
    for (const auto& args : queued) {
        try {
            CallbackRequest(key, args);
        } catch (const std::exception& e) {
            Platform::Console::LogException(e);
        }
        if (args) {
            // The queued array is disposed after a success and after a logged failure alike, so a
            // handler must not count on it later.
            Utils::Extensions::Dispose(args);
        }
    }
}

void EventManager::ClearRequestListener(EventKey key, const RequestHandler& handler) {
    if (!handler) {
        return;
    }
    std::shared_ptr<const HandlerList> retired;
    std::lock_guard lock(_lock);
    auto it = _slots.find(key);
    if (it == _slots.end() || !it->second.handlers) {
        return;
    }
    auto& handlers = it->second.handlers;
    auto found = std::find(handlers->begin(), handlers->end(), handler);
    if (found == handlers->end()) {
        retired = PruneFreed(handlers);
        return;
    }
    auto next = std::make_shared<HandlerList>(*handlers);
    // The position is applied to a full copy, and freed owners are dropped only afterwards. With X
    // (freed), A and B, clearing B erases index 2; in a list already without X that index would be
    // past the end.
    next->erase(next->begin() + (found - handlers->begin()));
    std::erase_if(*next, [](const RequestHandler& entry) { return entry.IsOwnerFreed(); });
    retired = std::exchange(handlers, std::move(next));
}

// Entries are matched by the owner's Life(), and only lists that hold one are copied. A list may
// become empty but not null, so a key that had a handler still counts as known. Queued requests
// stay.
void EventManager::RemoveOwner(const Platform::Object& owner) {
    const auto& life = owner.Life();
    const auto owned = [&life](const auto& entry) { return entry.Identity().life == life; };
    // Dropped lists are released after the lock: a delegate's captures may run code when they go.
    std::vector<std::shared_ptr<const void>> retired;
    std::lock_guard lock(_lock);
    for (auto& [key, slot] : _slots) {
        if (slot.listeners && std::any_of(slot.listeners->begin(), slot.listeners->end(), owned)) {
            auto next = std::make_shared<ListenerList>(*slot.listeners);
            std::erase_if(*next, owned);
            retired.push_back(std::exchange(slot.listeners, std::move(next)));
        }
        if (slot.handlers && std::any_of(slot.handlers->begin(), slot.handlers->end(), owned)) {
            auto next = std::make_shared<HandlerList>(*slot.handlers);
            std::erase_if(*next, owned);
            retired.push_back(std::exchange(slot.handlers, std::move(next)));
        }
    }
}

void EventManager::Dispose() {
    // Called before the lock is taken, since it locks the same mutex itself. Queued requests are
    // then discarded without an answer.
    RemoveAllEventListeners();
    std::lock_guard lock(_lock);
    for (auto& [key, slot] : _slots) {
        slot.queue.clear();
        slot.hasQueue = false;
    }
}

// Runs read under the lock, with null for an unknown key. read must not call the bus, which would
// lock the mutex again. Defined above its callers because its return type is deduced.
template <class Read>
auto EventManager::ReadSlot(EventKey key, Read read) const {
    std::lock_guard lock(_lock);
    const auto* slot = FindSlot(key);
    return read(slot);
}

bool EventManager::HasListenerList(EventKey key) const {
    return ReadSlot(key, [](const KeySlot* slot) { return slot && slot->listeners; });
}

size_t EventManager::ListenerCount(EventKey key) const {
    // Entries of freed owners count until something prunes them.
    return ReadSlot(
        key, [](const KeySlot* slot) { return slot && slot->listeners ? slot->listeners->size() : 0; });
}

size_t EventManager::TotalListenerCount() const {
    std::lock_guard lock(_lock);
    size_t count = 0;
    for (const auto& [key, slot] : _slots) {
        count += slot.listeners ? slot.listeners->size() : 0;
    }
    return count;
}

std::map<std::string, size_t> EventManager::ListenerCountsByKey() const {
    std::lock_guard lock(_lock);
    std::map<std::string, size_t> counts;
    for (const auto& [key, slot] : _slots) {
        if (slot.listeners && !slot.listeners->empty()) {
            counts.emplace(key, slot.listeners->size());
        }
    }
    return counts;
}

bool EventManager::HasHandlerList(EventKey key) const {
    return ReadSlot(key, [](const KeySlot* slot) { return slot && slot->handlers; });
}

size_t EventManager::HandlerCount(EventKey key) const {
    return ReadSlot(key,
                    [](const KeySlot* slot) { return slot && slot->handlers ? slot->handlers->size() : 0; });
}

size_t EventManager::QueuedRequestCount(EventKey key) const {
    return ReadSlot(key, [](const KeySlot* slot) { return slot ? slot->queue.size() : 0; });
}

bool EventManager::HasQueue(EventKey key) const {
    return ReadSlot(key, [](const KeySlot* slot) { return slot && slot->hasQueue; });
}

void EventManager::ResetForTests() {
    std::lock_guard lock(_lock);
    // The recent entries point into these slots, so both are emptied under one lock hold.
    _slots.clear();
    g_recent.fill(RecentSlot{});
}

void EventManager::LogRequestTypeError(EventKey key, const std::string& wanted,
                                       const Platform::Value& value) {
    // Logged at exception level, but nothing is thrown: the typed Request goes on to return T's
    // empty value.
    Platform::Console::Write(
        Platform::LogType::Exception,
        fmt::format("[EventManager] Trigger request type error. Key {0}, Type T {1}, value "
                    "type: {2}",
                    key.Text(), wanted, value.TypeName()));
}

void EventManager::LogRequestException(const std::exception& error) {
    Platform::Console::LogException(error);
}

} // namespace VIDazedize::Managers
