#pragma once

#include "Platform/Physics/CircleCollider2D.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Gameplay/FadeableSpriteSceneObject.h"

#include <array>
#include <memory>
#include <vector>

namespace ZiBPlatform::Gameplay {

class Gameboard;
class PhysicsPiece;
class PhysicsPieceHole;
class Screw;

// A fixed hole of the board: the screw in it pins the plate holes over it. A locked hole asks for the
// unlock booster when tapped; a hole covered by a plate without a hole of its own there is blocked.
// Main thread only.
class GameboardHole : public FadeableSpriteSceneObject {
public:
    static constexpr const char* TemplateKey = "GameboardHole";
    static constexpr std::size_t OverlapBufferSize = 10;

    GameboardHole() = default;

    // The plate holes pinned here by the current screw.
    std::vector<std::shared_ptr<PhysicsPieceHole>> PhysicsPieceHoles;

    bool IsLockedAtStart() const noexcept { return _isLockedAtStart; }
    void SetIsLockedAtStart(bool value) { _isLockedAtStart = value; }
    bool IsLocked() const noexcept { return _isLocked; }
    // The lock visual shows exactly while the hole is locked.
    void SetIsLocked(bool value);
    std::shared_ptr<Screw> CurrentScrew() const;
    bool IsFilled() const { return CurrentScrew() != nullptr; }
    std::shared_ptr<Gameboard> GetGameboard() const { return _gameboard.lock(); }
    const std::shared_ptr<Platform::CircleCollider2D>& TapCollider() const noexcept { return _tapCollider; }
    const std::shared_ptr<Platform::SceneObject>& LockedContainer() const noexcept {
        return _lockedContainer;
    }

    void Initialize(const std::shared_ptr<Gameboard>& gameboard);
    void HandleOnMouseDown();
    // Blocked when some plate over the hole has no hole of its own there; physicsPieceHoles receives the
    // plate holes found over it.
    bool CheckIsHoleBlocked(float radius, std::vector<std::shared_ptr<PhysicsPieceHole>>& physicsPieceHoles);
    // One entry per collider hit (at most OverlapBufferSize), so a plate may be listed more than once.
    std::vector<std::shared_ptr<PhysicsPiece>> GetOverlappingPhysicsPieces(float radius);
    // The starting screw: pins the listed plate holes here and re-checks their plates.
    void SetCurrentScrew(const std::shared_ptr<Screw>& screw);
    // A move, removal or undo: with no screw the plate holes are released, with one the given ones pinned.
    void
    ChangeCurrentScrew(const std::shared_ptr<Screw>& screw,
                       const std::vector<std::shared_ptr<PhysicsPieceHole>>& overlappingPhysicsPieceHoles);
    // The tap radius, never above the one the hole woke up with.
    void SetColliderRadius(float minDistance);
    Platform::Task<> Fade(float target, float duration) override;

    // The hole sprite, its tap collider and the lock visual.
    static void RegisterTemplate();

protected:
    void Awake() override;

private:
    // Pins each plate hole at this hole, then re-checks each distinct plate once.
    void Pin(const std::vector<std::shared_ptr<PhysicsPieceHole>>& holes);

    bool _isLockedAtStart = false;
    std::shared_ptr<Platform::SceneObject> _lockedContainer;
    std::weak_ptr<Screw> _currentScrew;
    bool _isLocked = false;
    std::weak_ptr<Gameboard> _gameboard;
    std::array<std::shared_ptr<Platform::Collider2D>, OverlapBufferSize> _overlapBuffer;
    std::shared_ptr<Platform::CircleCollider2D> _tapCollider;
    float _startTapRadius = 0;
};

} // namespace ZiBPlatform::Gameplay
