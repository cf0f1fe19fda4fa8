#pragma once

#include "Core/Managers/Audio/AudioTypeId.h"
#include "Platform/Physics/CircleCollider2D.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/RigidBody2D.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Gameplay/FadeableSpriteSceneObject.h"

#include <memory>
#include <vector>

namespace ZiBPlatform::Gameplay {

class Gameboard;
class GameboardHole;
class PhysicsPiece;
class PhysicsPieceHole;

// A screw in a board hole: it pins the plate holes over that hole, is lifted (Out, the board's active
// screw) and seated (In) by taps, and moves into a free hole. Its physical shaft collides with every
// plate except those it pins. Main thread only.
class Screw : public FadeableSpriteSceneObject {
public:
    static constexpr const char* TemplateKey = "Screw";
    // The sounds of the play-audio trigger.
    static constexpr auto SFX_Unscrew = VIDazedize::Settings::Audio::AudioTypeId::SFX_Unscrew;
    static constexpr auto SFX_ScrewIn = VIDazedize::Settings::Audio::AudioTypeId::SFX_ScrewIn;

    enum class State { In = 0, Out = 1 };

    Screw() = default;

    State CurrentState() const noexcept { return _state; }
    std::shared_ptr<GameboardHole> CurrentGameboardHole() const;
    std::shared_ptr<Gameboard> GetGameboard() const { return _gameboard.lock(); }
    // The plates whose contacts with the shaft are ignored now.
    std::vector<std::shared_ptr<PhysicsPiece>> IgnoredCollisionBlocks() const;
    const std::shared_ptr<Platform::RigidBody2D>& ColliderRigidbody() const noexcept {
        return _colliderRigidbody;
    }
    const std::shared_ptr<Platform::Collider2D>& PhysicsPieceCollider() const noexcept {
        return _physicsPieceCollider;
    }
    const std::shared_ptr<Platform::CircleCollider2D>& ClickCollider() const noexcept {
        return _clickCollider;
    }

    void Initialize(const std::shared_ptr<Gameboard>& gameboard) { _gameboard = gameboard; }
    // Colliders on, shaft simulated.
    void AfterShowInitialize();
    // The starting hole: the hole pins its plate holes.
    void SetCurrentHole(const std::shared_ptr<GameboardHole>& gameboardHole);
    // A move: the old hole releases its plate holes before the new one pins overlappingBlockHoles.
    void ChangeCurrentHole(const std::shared_ptr<GameboardHole>& gameboardHole,
                           const std::vector<std::shared_ptr<PhysicsPieceHole>>& overlappingBlockHoles);
    void HandleOnMouseDown();
    void SetState(State state, bool changeActiveScrew);
    // The tap radius, never above the one the screw was made with.
    void SetColliderRadius(float minDistance);
    void SetHighlight(bool active);
    bool GetHighlight() const;
    void SetFrozenHighlight(bool active);
    // The shaft's ignored pairs are forgotten by the physics engine (the list stays).
    void ResetPhysicsColliderIgnoredState();
    void PrepareForRemoval();
    void DisableCollider() {}
    // The shaft ignores exactly the plates its hole pins.
    void UpdateColliderState();

    // With a positive target and pinned plates, the delay follows the lowest local layer among them.
    Platform::Task<> Scale(float target, float duration, float delay) override;

    // Head visuals, highlights, tap collider and shaft.
    static void RegisterTemplate();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::RigidBody2D> _colliderRigidbody;
    std::shared_ptr<Platform::Collider2D> _physicsPieceCollider;
    std::shared_ptr<Platform::CircleCollider2D> _clickCollider;
    float _startClickColliderRadius = 0;
    std::shared_ptr<Platform::SceneObject> _stateIn;
    std::shared_ptr<Platform::SceneObject> _stateOut;
    float _startScaleY = 1;
    std::shared_ptr<Platform::SceneObject> _highlight;
    std::shared_ptr<Platform::SceneObject> _frozenHighlight;
    std::weak_ptr<GameboardHole> _currentGameboardHole;
    std::weak_ptr<Gameboard> _gameboard;
    State _state = State::In;
    std::vector<std::weak_ptr<PhysicsPiece>> _ignoredCollisionBlocks;
};

} // namespace ZiBPlatform::Gameplay
