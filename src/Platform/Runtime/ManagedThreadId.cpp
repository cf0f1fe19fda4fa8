/*
 * Hands out small integers for native thread ids from one mutex-guarded map; Current asks Of once
 * per thread and then answers without the lock.
 */
#include "Platform/Runtime/ManagedThreadId.h"

#include <mutex>
#include <unordered_map>

namespace Platform {

namespace {

struct Registry {
    std::mutex lock;
    std::unordered_map<std::thread::id, int> ids;
    int next = 1;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

int ManagedThreadId::Of(std::thread::id thread) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.lock);
    // A known thread's entry is left alone, so the counter moves on only for a new one.
    auto [it, added] = registry.ids.try_emplace(thread, registry.next);
    if (added) {
        ++registry.next;
    }
    return it->second;
}

int ManagedThreadId::Current() {
    // Asked often from the same threads: each remembers its own id.
    thread_local const int id = Of(std::this_thread::get_id());
    return id;
}

} // namespace Platform
