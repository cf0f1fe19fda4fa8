#pragma once

#include "Core/TalvirUtils/Pool/Pool.h"
#include "Core/TalvirUtils/Pool/PoolHolder.h"
#include "Platform/Scene/SceneObject.h"

#include <map>
#include <memory>
#include <string>

namespace VIDazedize::Utils {

// The process-wide registry of pools under text keys. Each key has a scene object under one root object,
// "Pools Holder", so that pooled scene objects have a parent. The core engine makes a fresh, empty
// registry at every scene initialisation. Main thread only.
class PersistentPoolsData {
public:
    // The current registry; null before Initialize and after Dispose.
    static std::shared_ptr<PersistentPoolsData> Instance() noexcept { return _instance; }
    // Replaces the registry by an empty one; the previous one and its objects are dropped.
    static void Initialize();
    static void Dispose();
    // True when a registry exists and its root object is alive.
    static bool HasPoolHolder();

    // The key's holder object "Pool [key]" under the root, made (with the root) when missing.
    std::shared_ptr<Platform::SceneObject> GetPoolHolder(const std::string& poolKey);

    // The Pool<T> stored under the key; null when the key has none, or a pool of another type.
    template <class T>
    std::shared_ptr<Pool<T>> GetPool(const std::string& poolKey) const {
        auto it = _persistentPools.find(poolKey);
        if (it == _persistentPools.end()) {
            return nullptr;
        }
        return std::dynamic_pointer_cast<Pool<T>>(it->second.pool);
    }

    // Stores the pool under the key (its holder objects are made first), replacing an earlier one.
    template <class T>
    void ModifyPool(const std::string& poolKey, std::shared_ptr<Pool<T>> pool) {
        GetPoolHolder(poolKey);
        _persistentPools[poolKey].pool = std::move(pool);
    }

    // Destroys the key's holder object (with its children) and forgets the key; an unknown key does nothing.
    void DeletePool(const std::string& poolKey);

private:
    static inline std::shared_ptr<PersistentPoolsData> _instance;

    std::map<std::string, PoolHolder> _persistentPools;
    std::weak_ptr<Platform::SceneObject> _poolHolder;
};

} // namespace VIDazedize::Utils
