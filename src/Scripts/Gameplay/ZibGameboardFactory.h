#pragma once

#include "Platform/Tasks/Task.h"
#include "Scripts/Gameplay/Models/GameboardModel.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Camera;
class SceneObject;
} // namespace Platform

namespace ZiBPlatform {
class PooledPhysicsActor;
}

namespace ZiBPlatform::Gameplay {

class Gameboard;

// Turns one puzzle's board model into a live board: the "Gameboard" object with its component and, under
// four containers, the holes, the plates with their holes, the screws and the front blockers, each built
// from its template and placed from its model entry. It also drops the earthquake's boulders and keeps
// the ones that fell off for reuse. One per gameplay manager; main thread only, and every template load
// is awaited before the next starts, so the board's lists keep the model's order.
class ZibGameboardFactory {
public:
    static constexpr int MaxObstacles = 11;

    explicit ZibGameboardFactory(std::shared_ptr<Platform::Camera> mainCamera);

    // A new board under the container, its elements invisible until the show. Boulders made for earlier
    // boards are no longer taken back. Fails when a template cannot be built or the model names a hole
    // that is not on the board; then nothing of the board stays under the container.
    Platform::Task<std::shared_ptr<Gameboard>> CreateBoard(std::shared_ptr<Platform::SceneObject> container,
                                                           GameboardModel model);
    // Fills an existing board from the model.
    static Platform::Task<std::shared_ptr<Gameboard>>
    SetupBoard(std::shared_ptr<Gameboard> gameboard, GameboardModel model, bool setActorsInvisible);

    // Drops one boulder, picked at random from the keys, from the top of the screen; nothing once the board
    // holds MaxObstacles. Not awaited: failures are logged.
    void CreateBoulder(std::shared_ptr<Gameboard> gameboard, std::vector<std::string> keys);
    // The callback each boulder gets: a boulder of the current board that left play waits for reuse.
    void ReturnBoulderToPool(int poolID, PooledPhysicsActor& boulder);

    // The pool generation: one more at every CreateBoard.
    static int CurrentPoolId() noexcept { return _id; }
    const std::vector<std::shared_ptr<PooledPhysicsActor>>& BoulderPool() const noexcept {
        return *_boulderPool;
    }

private:
    // SetupBoard on a new board; a failure destroys what was built before it is passed on.
    static Platform::Task<std::shared_ptr<Gameboard>> BuildOrDiscard(std::shared_ptr<Gameboard> gameboard,
                                                                     GameboardModel model);
    using Pool = std::vector<std::shared_ptr<PooledPhysicsActor>>;

    // The boulder's load may outlive the factory: the coroutine and the boulders' return callbacks hold
    // the pool weakly and drop their boulder when it is gone.
    static Platform::Task<> CreateBoulderRun(std::weak_ptr<Pool> pool,
                                             std::shared_ptr<Platform::Camera> camera,
                                             std::shared_ptr<Gameboard> gameboard,
                                             std::vector<std::string> keys);
    static void ReturnToPool(const std::weak_ptr<Pool>& pool, int poolID, PooledPhysicsActor& boulder);

    static inline int _id = 1;
    std::shared_ptr<Pool> _boulderPool = std::make_shared<Pool>();
    std::shared_ptr<Platform::Camera> _mainCamera;
};

} // namespace ZiBPlatform::Gameplay
