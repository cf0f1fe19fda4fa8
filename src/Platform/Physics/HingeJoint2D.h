#pragma once

#include "Platform/Runtime/Vector2.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"

#include <cstddef>
#include <limits>
#include <memory>

class b2Joint;

namespace Platform {

class RigidBody2D;
namespace PhysicsDetail {
class World;
}

// A hinge: pins `anchor` (a point in the local space of the RigidBody2D on the same object, scaled by its
// world scale) to `connectedAnchor`, which is a world point when there is no connected body and a point
// in the connected body's local space otherwise. With autoConfigureConnectedAnchor (the default) the
// connected anchor is taken from where the anchor is each time the hinge is made, so it holds the body
// where it stands. Underneath it is a Box2D revolute joint, to a static ground body for a world pin.
//
// Ownership: the component owns its Box2D joint, which exists while the component is active and enabled
// and its body is in a world: disabling frees the joint and enabling makes it again, and any change of
// anchors, body or collision switch remakes it. A body that is not simulated keeps its joints (they hold
// again when it is). The connected body is held weakly: once it is destroyed connectedBody() answers null
// and the hinge pins the anchor to the world point where it was.
// Threads: main thread only. A joint whose reaction exceeds a finite break force or torque after a step
// is destroyed with its component; both are infinite by default.
class HingeJoint2D final : public Cloneable<HingeJoint2D> {
public:
    HingeJoint2D() = default;
    // The settings only: a copy makes its own joint when it is enabled, as a new hinge does.
    HingeJoint2D(const HingeJoint2D& other);
    ~HingeJoint2D() override;

    Vector2 anchor() const noexcept { return _anchor; }
    void SetAnchor(Vector2 value);
    Vector2 connectedAnchor() const noexcept { return _connectedAnchor; }
    void SetConnectedAnchor(Vector2 value);
    bool autoConfigureConnectedAnchor() const noexcept { return _autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool value);
    // Null pins to the world.
    std::shared_ptr<RigidBody2D> connectedBody() const;
    void SetConnectedBody(const std::shared_ptr<RigidBody2D>& body);
    // Whether the two bodies still collide with each other; false by default.
    bool enableCollision() const noexcept { return _enableCollision; }
    void SetEnableCollision(bool value);
    float breakForce() const noexcept { return _breakForce; }
    void SetBreakForce(float value);
    float breakTorque() const noexcept { return _breakTorque; }
    void SetBreakTorque(float value);

    // The RigidBody2D on the same object (null when there is none).
    std::shared_ptr<RigidBody2D> attachedRigidbody() const;
    // Whether the Box2D joint exists now.
    bool IsInWorld() const noexcept { return _joint != nullptr; }
    // The force and torque the joint applied in the last step.
    Vector2 reactionForce() const;
    float reactionTorque() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // A connected body inside the copied tree is the copy's.
    void AfterClone(const CloneMap& map) override;

private:
    friend class RigidBody2D;
    friend class PhysicsDetail::World;

    // Frees the Box2D joint (if any).
    void Release();
    // Makes the Box2D joint when it can; otherwise the world retries at its next sync.
    void Make();
    void Remake() {
        Release();
        Make();
    }
    // A live body held by the handle; null once it is destroyed.
    RigidBody2D* LiveConnectedBody() const;
    // The Box2D joint went with one of its bodies (`dying`, when known).
    void Lost(RigidBody2D* dying);
    bool BreakIfOverLimits(float invDt);
    bool Breakable() const noexcept {
        return _breakForce != std::numeric_limits<float>::infinity() ||
               _breakTorque != std::numeric_limits<float>::infinity();
    }

    Vector2 _anchor;
    Vector2 _connectedAnchor;
    bool _autoConfigureConnectedAnchor = true;
    bool _enableCollision = false;
    float _breakForce = std::numeric_limits<float>::infinity();
    float _breakTorque = std::numeric_limits<float>::infinity();
    std::weak_ptr<RigidBody2D> _connectedBody;
    bool _hasConnectedBody = false;

    std::shared_ptr<PhysicsDetail::World> _world;
    bool _registered = false; // active and enabled
    std::size_t _worldSlot = 0;
    bool _waiting = false; // listed by the world until it can be made
    bool _refusedNonFinite = false;
    b2Joint* _joint = nullptr;
    RigidBody2D* _bodyA = nullptr; // the bodies of the Box2D joint, while it exists
    RigidBody2D* _bodyB = nullptr;
};

} // namespace Platform
