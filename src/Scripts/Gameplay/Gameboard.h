#pragma once

#include "Core/TalvirUtils/AsyncComponent.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
}

namespace ZiBPlatform {
class FadeableSpriteSceneObject;
class PhysicsActor;
} // namespace ZiBPlatform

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

    static constexpr const char* PieceExplodeEffectKey = "PieceExplodeEffect";
    // The show waits this long for its animations before setting every element to its end scale.
    static constexpr float ScaleAllTimeout = 5.0f;

    // Moves back to 0 and the elements get this board. In the level editor the lists are first collected
    // from the containers; otherwise the factory has filled them.
    Platform::Task<> Initialize(bool isLevelEditor, bool isFTUELevel);
    // Run once the show has ended: tap areas, screws linked to the holes under them and pinning the plate
    // holes there, plates of different layers kept apart; then the board is ready. A screw on no hole, or
    // on a hole another screw already holds, is logged, deactivated and leaves the active screws.
    Platform::Task<> AfterShowInitialize();
    // The hammer and the lightning: the plate leaves play, fades out at the explosion point's effect and is
    // deactivated.
    Platform::Task<> RemovePhysicsPieceWithPowerUp(std::shared_ptr<PhysicsPiece> piece,
                                                   Platform::Vector2 point);

    // The show: every element collapsed and inactive, then grown back layer by layer (ScaleAll), which ends
    // with AfterShowInitialize. FadeAll fades holes, screws, plates and obstacles (not the blockers).
    void SetZeroScale();
    Platform::Task<> ScaleAll(float target, float duration);
    static void
    ForceSetScale(float target,
                  const std::vector<std::shared_ptr<ZiBPlatform::FadeableSpriteSceneObject>>& elements);
    Platform::Task<> FadeAll(float target, float duration);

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

private:
    static Platform::Task<> InitializeRun(std::shared_ptr<Gameboard> self, bool isLevelEditor,
                                          bool isFTUELevel);
    static Platform::Task<> AfterShowInitializeRun(std::shared_ptr<Gameboard> self);
    static Platform::Task<> RemovePhysicsPieceRun(std::shared_ptr<Gameboard> self,
                                                  std::shared_ptr<PhysicsPiece> piece,
                                                  Platform::Vector2 point);
    static Platform::Task<> ScaleAllRun(std::shared_ptr<Gameboard> self, float target, float duration);
    static Platform::Task<> FadeAllRun(std::shared_ptr<Gameboard> self, float target, float duration);
    // The linking and layer set-up of AfterShowInitialize between its frame waits.
    void LinkElements();
    void DeactivateUnplacedScrew(const std::shared_ptr<Screw>& screw);
};

} // namespace ZiBPlatform::Gameplay
