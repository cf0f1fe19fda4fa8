#pragma once

#include "Scripts/Gameplay/PhysicsActor.h"

#include <functional>
#include <string>

namespace ZiBPlatform {

// A physics actor that a pool hands out again (the boulders): taking it out of play offers it back to
// its pool first.
class PooledPhysicsActor : public PhysicsActor {
public:
    using ReturnToPool = std::function<void(int poolID, PooledPhysicsActor& actor)>;

    PooledPhysicsActor() = default;

    const std::string& Id() const noexcept { return _id; }
    int PoolID() const noexcept { return _poolID; }
    void DisableThis() override;

    // Called once by the board factory when it makes the actor.
    void SetPool(std::string id, int poolID, ReturnToPool returnToPool);

private:
    std::string _id;
    int _poolID = 0;
    ReturnToPool _returnToPool;
};

} // namespace ZiBPlatform
