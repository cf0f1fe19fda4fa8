/*
 * Keeps one scene object per pool key under a shared root, and makes either again when it is gone.
 * The registry refers to these objects weakly, so each use locks the pointer and checks that the
 * object still lives, while the map entries and their pools can outlast them.
 */
#include "Core/TalvirUtils/Pool/PersistentPoolsData.h"

#include "Platform/Console/Console.h"
#include "Platform/Scene/Transform.h"

namespace VIDazedize::Utils {

namespace {

bool Alive(const std::shared_ptr<Platform::SceneObject>& object) {
    // Both tests are needed: a pointer may still be held after its object was destroyed.
    return object && !object->IsDestroyed();
}

} // namespace

void PersistentPoolsData::Initialize() {
    _instance = std::make_shared<PersistentPoolsData>();
}

void PersistentPoolsData::Dispose() {
    _instance.reset();
}

bool PersistentPoolsData::HasPoolHolder() {
    return _instance && Alive(_instance->_poolHolder.lock());
}

std::shared_ptr<Platform::SceneObject> PersistentPoolsData::GetPoolHolder(const std::string& poolKey) {
    auto root = _poolHolder.lock();
    if (!Alive(root)) {
        Platform::Console::Log("Create pools holder");
        root = Platform::SceneObject::Create("Pools Holder");
        _poolHolder = root;
    }
    // A new key gets an empty entry here, whose weak pointer locks to null and so leads to
    // creation below.
    auto& holder = _persistentPools[poolKey];
    auto object = holder.holderObject.lock();
    // A key's object also goes when the root went with its scene; it is made again under the new root.
    if (!Alive(object)) {
        object = Platform::SceneObject::Create("Pool [" + poolKey + "]", &root->transform());
        holder.holderObject = object;
    }
    return object;
}

void PersistentPoolsData::DeletePool(const std::string& poolKey) {
    auto it = _persistentPools.find(poolKey);
    if (it == _persistentPools.end()) {
        return;
    }
    if (Alive(_poolHolder.lock())) {
        if (auto object = it->second.holderObject.lock(); Alive(object)) {
            Platform::Destroy(object);
        }
    }
    _persistentPools.erase(it);
}

} // namespace VIDazedize::Utils
