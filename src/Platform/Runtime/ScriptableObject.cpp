/*
 * Keeps a process-wide list of shared pointers to loaded assets, in load order and without
 * duplicates. Every access takes the registry's mutex, and an asset stays alive at least while it
 * is listed.
 */
#include "Platform/Runtime/ScriptableObject.h"

#include <algorithm>

namespace Platform {

namespace {
struct Registry {
    std::mutex lock;
    std::vector<std::shared_ptr<ScriptableObject>> loaded;
};
Registry& Assets() {
    static Registry registry;
    return registry;
}
} // namespace

void ScriptableObject::Load(std::shared_ptr<ScriptableObject> asset) {
    if (!asset) {
        return;
    }
    auto& registry = Assets();
    std::lock_guard lock(registry.lock);
    if (std::find(registry.loaded.begin(), registry.loaded.end(), asset) == registry.loaded.end()) {
        registry.loaded.push_back(std::move(asset));
    }
}

void ScriptableObject::Unload(const std::shared_ptr<ScriptableObject>& asset) {
    auto& registry = Assets();
    std::lock_guard lock(registry.lock);
    registry.loaded.erase(std::remove(registry.loaded.begin(), registry.loaded.end(), asset),
                          registry.loaded.end());
}

void ScriptableObject::UnloadAll() {
    auto& registry = Assets();
    // Declared before the lock, so it is destroyed after the unlock: asset destructors can then
    // use the registry without blocking on its non-recursive mutex.
    std::vector<std::shared_ptr<ScriptableObject>> dropped;
    std::lock_guard lock(registry.lock);
    dropped.swap(registry.loaded);
}

std::vector<std::shared_ptr<ScriptableObject>> ScriptableObject::Loaded() {
    auto& registry = Assets();
    std::lock_guard lock(registry.lock);
    // Returns a copy, so FindObjectsOfTypeAll casts without holding the lock.
    return registry.loaded;
}

} // namespace Platform
