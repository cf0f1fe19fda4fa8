#pragma once

#include "Platform/Runtime/Vector3.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"

#include <vector>

namespace ZiBPlatform::Managers {
class PachinkoGameplayContainerManager;
}

namespace ZiBPlatform::CRM::Pachinko {

class PachinkoNail;
class PachinkoGameplayLandingZone;

enum class BallDirection { Left = 0, Right = 1 };

// One ball of a pachinko board. Its bucket is settled before it drops: the ball gets a path of nails from
// the nail it meets first down to its target zone, touches only those nails, and leaves each to the side
// the path prescribes. Made from the board's ball template; the board, its nails and zones outlive it.
// Main thread only.
class PachinkoGameplayBall : public Platform::Cloneable<PachinkoGameplayBall> {
public:
    class PathNode {
    public:
        PachinkoNail* Nail = nullptr;
        CRM::Pachinko::BallDirection BallDirection = CRM::Pachinko::BallDirection::Left;

        bool operator==(const PathNode& other) const = default;
    };

    float Radius = 0.12f;
    PachinkoGameplayLandingZone* GameplayTargetLandingZone = nullptr;
    PachinkoNail* StartNail = nullptr;
    BallDirection StartNailDirection = BallDirection::Left;
    Platform::Vector3 Velocity;
    // From the start nail down to the last nail above the zone.
    std::vector<PachinkoNail*> BallPath;
    // The side the ball leaves each nail of its path, in the board's `Nails` order; a nail absent from it
    // is passed through.
    std::vector<PathNode> BallDirections;
    std::vector<PachinkoNail*> HitNails;
    bool Initialized = false;

    // Drops the ball from a random point of its zone's spawn range, up to 5 tries, until a path is found;
    // without one it stays uninitialised (the board removes it in the next frame).
    void Initialize(Managers::PachinkoGameplayContainerManager& board);
    // True when a path from the ball's position to its zone was found.
    bool ComputePath();
    // Advances the ball by h seconds: gravity, horizontal drag and the horizontal bound.
    void UpdateMovement(float deltaTime);
    // Moves the ball by dt: up to 20 substeps of 0.01 s, each followed by the path nails' collisions.
    void Step(float dt);
    // Drops the ball again from a new spawn point with one path attempt, keeping its velocity.
    void ResetPosition();

    // The side for a nail of the path; none for a nail off it.
    const PathNode* DirectionOf(const PachinkoNail* nail) const;

private:
    struct Contact {
        Platform::Vector2 center;
        float radius = 0;
        float reach = 0; // ball radius + nail radius
        BallDirection direction = BallDirection::Left;
        PachinkoNail* nail = nullptr;
    };

    bool TrySpawn();
    void ResolveCollision(const Contact& contact);

    Managers::PachinkoGameplayContainerManager* _manager = nullptr;
    std::vector<Contact> _contacts; // the path's nails in `Nails` order
    Platform::Vector3 _position;    // the local position while a step runs
};

} // namespace ZiBPlatform::CRM::Pachinko
