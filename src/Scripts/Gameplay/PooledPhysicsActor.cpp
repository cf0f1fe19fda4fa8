/*
 * Offers the actor to its pool's callback, if one is set, before the base class takes it out of
 * play.
 */
#include "Scripts/Gameplay/PooledPhysicsActor.h"

namespace ZiBPlatform {

void PooledPhysicsActor::SetPool(std::string id, int poolID, ReturnToPool returnToPool) {
    _id = std::move(id);
    _poolID = poolID;
    _returnToPool = std::move(returnToPool);
}

void PooledPhysicsActor::DisableThis() {
    if (_returnToPool) {
        _returnToPool(_poolID, *this);
    }
    PhysicsActor::DisableThis();
}

} // namespace ZiBPlatform
