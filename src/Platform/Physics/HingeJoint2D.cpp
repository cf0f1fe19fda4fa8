/*
 * Keeps one Box2D revolute joint in line with the hinge's settings and the state of its two
 * bodies. Make creates the joint, or puts the hinge on the world's waiting list while a body is
 * not in a world or an anchor is not finite; Release undoes either. Setters that shape the joint
 * go through both, because Box2D gets the anchors and the collision switch when the joint is
 * created. The joint can also end from elsewhere: Lost clears the pointers when a body takes it
 * along, and BreakIfOverLimits destroys the component after an overload.
 */
#include "Platform/Physics/HingeJoint2D.h"

#include "Platform/Console/Console.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/RigidBody2D.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

#include <cmath>

namespace Platform {

using PhysicsDetail::FromB2;
using PhysicsDetail::ToB2;

// The world, the registration and the joint pointers keep their defaults, so two hinges never hold
// the same Box2D joint. _connectedBody still names the source's body here, until AfterClone remaps
// it.
HingeJoint2D::HingeJoint2D(const HingeJoint2D& other)
    : Cloneable(other), _anchor(other._anchor), _connectedAnchor(other._connectedAnchor),
      _autoConfigureConnectedAnchor(other._autoConfigureConnectedAnchor),
      _enableCollision(other._enableCollision), _breakForce(other._breakForce),
      _breakTorque(other._breakTorque), _connectedBody(other._connectedBody),
      _hasConnectedBody(other._hasConnectedBody) {}

void HingeJoint2D::AfterClone(const CloneMap& map) {
    Component::AfterClone(map);
    map.Remap(_connectedBody);
}

HingeJoint2D::~HingeJoint2D() {
    // Normally gone in OnDisable; this covers a component freed without its hooks.
    if (_registered) {
        Release();
        _world->Remove(*this);
        _registered = false;
    }
}

void HingeJoint2D::Awake() {
    Scene* scene = gameObject().scene();
    if (!scene) {
        throw InvalidOperationException("A HingeJoint2D needs its object in a scene.");
    }
    // The shared pointer keeps the world alive until OnDestroy lets go of it, so OnDisable can
    // still use it.
    _world = PhysicsDetail::World::Acquire(*scene);
}

void HingeJoint2D::OnEnable() {
    // Set before Make, which returns at once for a hinge that is not registered.
    _registered = true;
    _world->Add(*this);
    Make();
}

void HingeJoint2D::OnDisable() {
    Release();
    _world->Remove(*this);
    _registered = false;
}

void HingeJoint2D::OnDestroy() {
    _world.reset();
}

void HingeJoint2D::SetAnchor(Vector2 value) {
    _anchor = value;
    // Without a joint the value is only stored; a waiting hinge picks it up when Make is tried
    // again.
    if (_joint) {
        Remake();
    }
}

void HingeJoint2D::SetConnectedAnchor(Vector2 value) {
    _connectedAnchor = value;
    // With auto-configuration on, Make would overwrite the value at once, so a remake would gain
    // nothing.
    if (_joint && !_autoConfigureConnectedAnchor) {
        Remake();
    }
}

void HingeJoint2D::SetAutoConfigureConnectedAnchor(bool value) {
    // Turning it off keeps the connected anchor last worked out; turning it on works it out again.
    _autoConfigureConnectedAnchor = value;
    if (_joint && value) {
        Remake();
    }
}

std::shared_ptr<RigidBody2D> HingeJoint2D::connectedBody() const {
    auto body = _connectedBody.lock();
    // Someone else's shared pointer can keep a destroyed body's memory alive, so a successful lock
    // is not enough.
    if (!body || body->IsDestroyed()) {
        return nullptr;
    }
    return body;
}

void HingeJoint2D::SetConnectedBody(const std::shared_ptr<RigidBody2D>& body) {
    _connectedBody = body;
    // An empty weak pointer cannot tell "pinned to the world" from "the body has gone"; this flag
    // does.
    _hasConnectedBody = body != nullptr;
    // Tests _registered, not _joint: a hinge that is waiting, or was refused for connecting a body
    // to itself, has no joint but must try again with the new body.
    if (_registered) {
        Remake();
    }
}

void HingeJoint2D::SetEnableCollision(bool value) {
    _enableCollision = value;
    if (_joint) {
        Remake();
    }
}

void HingeJoint2D::SetBreakForce(float value) {
    // No remake: BreakIfOverLimits compares against the current limits each time it is called.
    _breakForce = value;
}

void HingeJoint2D::SetBreakTorque(float value) {
    _breakTorque = value;
}

std::shared_ptr<RigidBody2D> HingeJoint2D::attachedRigidbody() const {
    return GetComponent<RigidBody2D>();
}

Vector2 HingeJoint2D::reactionForce() const {
    // Box2D stores impulses and multiplies them by the inverse time step to give a force, so this
    // needs the last step's value.
    return _joint ? FromB2(_joint->GetReactionForce(_world->lastInvDt())) : Vector2::zero();
}

float HingeJoint2D::reactionTorque() const {
    return _joint ? _joint->GetReactionTorque(_world->lastInvDt()) : 0.0f;
}

RigidBody2D* HingeJoint2D::LiveConnectedBody() const {
    auto body = _connectedBody.lock();
    return body && body->InWorld() ? body.get() : nullptr;
}

void HingeJoint2D::Release() {
    if (_world) {
        // Done even without a joint, so that a disabled hinge is not left on the waiting list.
        _world->StopWaiting(*this);
    }
    if (_joint) {
        _world->box2d().DestroyJoint(_joint);
        _joint = nullptr;
        _bodyA = nullptr;
        _bodyB = nullptr;
    }
}

void HingeJoint2D::Make() {
    // A second call while the joint exists must not create another one and lose the pointer to the
    // first.
    if (!_registered || _joint) {
        return;
    }
    auto own = GetComponent<RigidBody2D>();
    RigidBody2D* a = own && own->InWorld() ? own.get() : nullptr;
    if (_hasConnectedBody && _connectedBody.expired()) {
        // The connected body went without its Box2D body taking this joint along (it never had one).
        _hasConnectedBody = false;
    }
    RigidBody2D* b = _hasConnectedBody ? LiveConnectedBody() : nullptr;
    if (!a || (_hasConnectedBody && !b)) {
        _world->Wait(*this);
        return;
    }
    // Waiting would not help here, since nothing changes until another body is set, so the hinge
    // leaves the list. SetConnectedBody then tries again.
    if (a == b) {
        Console::LogError("A HingeJoint2D cannot connect a body to itself.", this);
        _world->StopWaiting(*this);
        return;
    }

    // Worked out from the transforms, which the bodies follow from the next sync on.
    Transform& ta = a->transform();
    // Box2D bodies have no scale, so it is multiplied into the anchor: (0.5, 0) at scale (2, 1)
    // becomes (1, 0).
    Vector2 scaleA = PhysicsDetail::LossyScale2D(ta);
    float angleA = PhysicsDetail::ZAngle(ta.rotation());
    b2RevoluteJointDef def;
    def.bodyA = a->_body;
    def.localAnchorA = {_anchor.x * scaleA.x, _anchor.y * scaleA.y};
    if (_autoConfigureConnectedAnchor) {
        Vector3 world = ta.TransformPoint(Vector3(_anchor.x, _anchor.y, 0.0f));
        // Written back to the field, so connectedAnchor() reports the point in use and it stays
        // when auto-configuration is turned off.
        _connectedAnchor = b ? Vector2(b->transform().InverseTransformPoint(world)) : Vector2(world);
    }
    if (b) {
        Transform& tb = b->transform();
        Vector2 scaleB = PhysicsDetail::LossyScale2D(tb);
        def.bodyB = b->_body;
        def.localAnchorB = {_connectedAnchor.x * scaleB.x, _connectedAnchor.y * scaleB.y};
        // Makes the present pose the joint's zero angle: with this body at 30 degrees and the
        // other at 50, the reference is 20. The ground counts as angle 0, hence -angleA below.
        def.referenceAngle = PhysicsDetail::ZAngle(tb.rotation()) - angleA;
    } else {
        def.bodyB = _world->ground();
        def.localAnchorB = ToB2(_connectedAnchor);
        def.referenceAngle = -angleA;
    }
    def.collideConnected = _enableCollision;
    // Leads from a bare b2Joint back to this component.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    // Tested before CreateJoint, because a NaN in the joint would spread through the solver into
    // the bodies' positions.
    if (!PhysicsDetail::Finite(def.localAnchorA) || !PhysicsDetail::Finite(def.localAnchorB) ||
        !PhysicsDetail::Finite(def.referenceAngle)) {
        // Waits for finite anchors; said once per wait.
        if (!_refusedNonFinite) {
            _refusedNonFinite = true;
            Console::LogError("HingeJoint2D on " + gameObject().name() +
                                  ": its anchors are not finite, so no joint is made for now.",
                              this);
        }
        _world->Wait(*this);
        return;
    }
    // Reset so that a later wait for finite anchors is reported again.
    _refusedNonFinite = false;
    _joint = _world->box2d().CreateJoint(&def);
    _bodyA = a;
    _bodyB = b;
    _world->StopWaiting(*this);
    // Creating a joint does not wake a sleeping body, which would then ignore the hinge until
    // something else disturbed it.
    if (a->_body->GetType() == b2_dynamicBody) {
        a->_body->SetAwake(true);
    }
}

// Box2D destroys a body's joints together with the body, so the pointer is dropped here without
// DestroyJoint. If the connected body is dying, the hinge becomes a world pin; if its own body is,
// the connection is kept. Either way an enabled hinge waits to be made again.
void HingeJoint2D::Lost(RigidBody2D* dying) {
    if (dying && dying == _bodyB && _joint) {
        // The anchor stays pinned where it is, now to the world.
        _connectedAnchor = FromB2(_joint->GetAnchorA());
        _hasConnectedBody = false;
        _connectedBody.reset();
    }
    _joint = nullptr;
    _bodyA = nullptr;
    _bodyB = nullptr;
    if (_registered && _world) {
        _world->Wait(*this);
    }
}

bool HingeJoint2D::BreakIfOverLimits(float invDt) {
    if (!_joint || !Breakable()) {
        return false;
    }
    float force = _joint->GetReactionForce(invDt).Length();
    float torque = std::fabs(_joint->GetReactionTorque(invDt));
    // Passing either limit breaks the hinge, and reaching it exactly does not: with a force limit
    // of 10 and infinite torque, 10 holds and 12 breaks.
    if (force <= _breakForce && torque <= _breakTorque) {
        return false;
    }
    // Released first, so the joint is gone at once whenever the component's own teardown runs.
    Release();
    Destroy(*this);
    return true;
}

} // namespace Platform
