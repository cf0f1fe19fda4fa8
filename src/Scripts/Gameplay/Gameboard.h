#pragma once

#include "Core/TalvirUtils/AsyncComponent.h"
#include "Platform/Runtime/Vector2.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
}

namespace ZiBPlatform {
class PhysicsActor;
}

namespace ZiBPlatform::Gameplay {

class GameboardHole;
class IceBlocker;
class PhysicsPiece;
class Screw;
class SnowBlocker;

// The root of one puzzle board: the lists of its holes, plates and screws, the selected screw and the
// move counter, and the rules that involve more than one element (selecting a screw, moving it into a
// hole, sizing the tap areas, removing a screw, the explosion push). The board owns none of the
// elements' lifetimes: they are children of its containers and drop out of its lists when destroyed.
// Main thread only.
class Gameboard : public VIDazedize::Utils::AsyncComponent {
public:
    // Within this distance a screw counts as standing on a hole or a plate hole.
    static constexpr float ElementsDetectDistance = 0.005f;
    static constexpr float DefaultFadeDuration = 0.35f;

    Gameboard() = default;

    bool Validate = false;
    std::string BoardName;
    float Difficulty = 0;
    int AllowedTime = 120;
    bool Themed = false;
    std::shared_ptr<Platform::SceneObject> GameboardHolesContainer;
    std::shared_ptr<Platform::SceneObject> PhysicsPieceContainer;
    std::shared_ptr<Platform::SceneObject> ScrewsContainer;
    std::shared_ptr<Platform::SceneObject> FrontBlockersContainer;
    int MovesTaken = 0;
    float QuickScale = 0.85f;
    std::vector<std::shared_ptr<GameboardHole>> GameboardHoles;
    std::vector<std::shared_ptr<PhysicsPiece>> AllPhysicsPieces;
    std::vector<std::shared_ptr<PhysicsPiece>> ActivePhysicsPieces;
    std::vector<std::shared_ptr<Screw>> AllScrews;
    std::vector<std::shared_ptr<Screw>> ActiveScrews;
    std::vector<std::shared_ptr<SnowBlocker>> SnowBlockers;
    std::vector<std::shared_ptr<IceBlocker>> IceBlockers;
    std::vector<std::shared_ptr<PhysicsActor>> Obstacles;

    bool IsReady() const noexcept { return _isReady; }
    bool ScrewIsSelected() const noexcept { return _activeScrew != nullptr; }
    const std::shared_ptr<Screw>& ActiveScrew() const noexcept { return _activeScrew; }
    bool IsFTUELevel() const noexcept { return _isFTUELevel; }

    // The previous active screw goes back in; the new one (or none) is announced and the tap areas resized.
    void SetActiveScrew(const std::shared_ptr<Screw>& screw);
    // A tapped unlocked empty hole: the move of the active screw into it, when the hole is free.
    void HandleHoleClicked(const std::shared_ptr<GameboardHole>& hole);
    void UnlockHole(const std::shared_ptr<GameboardHole>& hole);
    // The remove-screw booster: the screw leaves its hole and play.
    void RemoveScrew(const std::shared_ptr<Screw>& screw);
    bool HasFreeMovingPhysicsPieces() const;
    // Pushes every free-moving plate still in play away from the origin.
    void ApplyExplosionForce(Platform::Vector2 origin);
    void DisableAllPhysics();
    // Every ice blocker recounts its filled holes, in list order (after a move or a screw removal).
    void UpdateIceBlockersStatus();
    // With a screw selected, screws shrink so as not to cover the holes around them and holes take taps;
    // without one, holes take no taps.
    void ResizeColliders(bool screwSelected);

    // Plate layer indices are local: 0 is the first plate sorting layer of the gameplay configuration.
    static int GetSortingLayerLocalIndexById(int sortingLayerId);
    static int GetSortingLayerIdByLocalIndex(int localIndex);

    // Called by the elements when they are destroyed.
    void Forget(const PhysicsPiece& piece);
    void Forget(const Screw& screw);

protected:
    bool _isFTUELevel = false;
    bool _isReady = false;
    std::shared_ptr<Screw> _activeScrew;
};

} // namespace ZiBPlatform::Gameplay
