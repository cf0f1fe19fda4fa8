#pragma once

#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/RigidBody2D.h"
#include "Platform/Runtime/Vector2.h"
#include "Scripts/Gameplay/FadeableSpriteSceneObject.h"

#include <memory>

namespace ZiBPlatform {

// A board element moved by the 2D physics (plates, boulders): its body on its own object and its first
// collider below it, both looked up once when the component is made; it takes the wind and earthquake
// pushes of the environment effects. Main thread only.
class PhysicsActor : public FadeableSpriteSceneObject {
public:
    std::shared_ptr<Platform::Collider2D> Collider;

    const std::shared_ptr<Platform::RigidBody2D>& Rigidbody() const noexcept { return _rigidbody; }
    bool IsSimulated() const;
    void SetIsSimulated(bool value);
    bool IsStatic() const;

    // A continuous force for this physics step; nothing for a body that is not simulated.
    void ApplyWindForce(Platform::Vector2 windDirection, float windForce);
    // An impulse of that size in a random direction; nothing for a body that is not simulated.
    void ApplyEarthQuakeForce(float forceMagnitude);
    // Takes the actor out of play: deactivated, then no longer simulated.
    virtual void DisableThis();

protected:
    PhysicsActor() = default;
    void Awake() override;

    std::shared_ptr<Platform::RigidBody2D> _rigidbody;
};

} // namespace ZiBPlatform
