/*
 * Ties a component's settings and its transform to a Box2D body that lives from Awake to
 * OnDestroy. Setters keep the value in a field and pass it on when there is a body, so values set
 * earlier enter through the definition built in Awake. Poses flow both ways: SyncFromTransform
 * moves the body after an outside change, and WriteToTransform puts the simulated pose back and
 * records the resulting stamp, so its own write is not taken for an outside move. Without a body,
 * as when the starting pose is not finite, the component holds its values and takes no part in the
 * simulation.
 */
#include "Platform/Physics/RigidBody2D.h"

#include "Platform/Console/Console.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Mathf.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Transform.h"

#include <algorithm>

namespace Platform {

using PhysicsDetail::FromB2;

namespace {

b2BodyType BodyTypeOf(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    case RigidbodyType2D::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

// SetMass raises smaller values to this, so zero or a negative mass becomes 0.0001.
constexpr float kMinimumMass = 0.0001f;

} // namespace

// Copies settings only: the world, the body and the collider list are left out, and the copy gets
// its own in Awake. A copy of a live body starts at rest, while a velocity set on a component that
// has no body yet is carried over.
RigidBody2D::RigidBody2D(const RigidBody2D& other)
    : Cloneable(other), _bodyType(other._bodyType), _simulated(other._simulated),
      _useAutoMass(other._useAutoMass), _gravityScale(other._gravityScale), _mass(other._mass),
      _drag(other._drag), _angularDrag(other._angularDrag),
      _collisionDetectionMode(other._collisionDetectionMode),
      _velocity(other._body ? Vector2() : other._velocity),
      _angularVelocity(other._body ? 0.0f : other._angularVelocity) {}

RigidBody2D::~RigidBody2D() {
    // Normally gone in OnDestroy; this covers a component freed without its hooks, whose colliders are
    // going the same way.
    Leave(false);
}

void RigidBody2D::Awake() {
    Scene* scene = gameObject().scene();
    if (!scene) {
        throw InvalidOperationException("A RigidBody2D needs its object in a scene.");
    }
    _world = PhysicsDetail::World::Acquire(*scene);
    // Kept so that the sync and write of every step need not look the transform up.
    _ownTransform = &transform();
    Transform& t = *_ownTransform;
    Vector3 position = t.position();
    b2BodyDef def;
    def.type = BodyTypeOf(_bodyType);
    def.position = {position.x, position.y};
    def.angle = PhysicsDetail::ZAngle(t.rotation());
    def.linearVelocity = PhysicsDetail::ToB2(_velocity);
    def.angularVelocity = _angularVelocity * Mathf::Deg2Rad;
    def.linearDamping = _drag;
    def.angularDamping = _angularDrag;
    def.gravityScale = _gravityScale;
    def.bullet = _collisionDetectionMode == CollisionDetectionMode2D::Continuous;
    def.enabled = false; // OnEnable decides
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    // On failure the component is not registered with the world and _body stays null. Methods
    // reachable from outside therefore test _body first.
    if (!PhysicsDetail::Finite(def.position) || !PhysicsDetail::Finite(def.angle) ||
        !PhysicsDetail::Finite(def.linearVelocity) || !PhysicsDetail::Finite(def.angularVelocity)) {
        Console::LogError("RigidBody2D on " + gameObject().name() +
                              ": its pose or velocity is not finite, so no body is made for it.",
                          this);
        return;
    }
    _body = _world->box2d().CreateBody(&def);
    _world->Add(*this);
    // Paired with the -1 in Leave, which goes by the mode held at that time;
    // SetCollisionDetectionMode keeps the count right in between.
    if (def.bullet) {
        _world->CountContinuous(1);
    }
    // Records the pose and scale just used, so the first sync finds no change and the first write
    // has nothing to do unless the body moved.
    _seenStamp = PhysicsDetail::ChainStamp(t);
    _seenScale = PhysicsDetail::LossyScale2D(t);
    // Box2D has no z, so the transform's own is kept for writing back.
    _worldZ = position.z;
    _writtenPosition = {position.x, position.y};
    _writtenAngle = def.angle;
    RefreshMass();
    // Colliders already standing below (static on their own, or on a body further up) move onto this one.
    _world->ReattachBelow(t);
}

void RigidBody2D::OnEnable() {
    ApplyEnabled();
}

void RigidBody2D::OnDisable() {
    ApplyEnabled();
}

void RigidBody2D::OnDestroy() {
    Leave(true);
}

// Can run twice, from OnDestroy and then from the destructor: the second time there is no body and
// only the world is released.
void RigidBody2D::Leave(bool moveColliders) {
    if (!_body) {
        _world.reset();
        return;
    }
    // A copy, because Detach erases from _colliders while the colliders are being taken down.
    auto colliders = _colliders;
    for (Collider2D* collider : colliders) {
        collider->Teardown();
    }
    _world->Remove(*this);
    if (_collisionDetectionMode == CollisionDetectionMode2D::Continuous) {
        _world->CountContinuous(-1);
    }
    // Set only around DestroyBody, so that hinges told of their loss in SayGoodbye learn which
    // body it was.
    _world->BodyDying(this);
    _world->box2d().DestroyBody(_body); // its joints go with it and learn so
    _world->BodyDying(nullptr);
    // Cleared before any collider builds again, so none can pick up the freed body.
    _body = nullptr;
    if (moveColliders) {
        // Colliders that stay move to the next body up, or stand static on their own.
        for (Collider2D* collider : colliders) {
            // Colliders that are no longer registered stay without a shape.
            if (collider->_registered) {
                collider->Build();
            }
        }
    }
    // This may be the last share in the world and so destroy it; nothing may use the world after
    // this.
    _world.reset();
}

bool RigidBody2D::Simulating() const noexcept {
    return _body && _body->IsEnabled();
}

// The body takes part only when it is simulated and its component is active and enabled; either
// one going false takes it out. Returning when the state already fits makes repeated calls
// harmless.
void RigidBody2D::ApplyEnabled() {
    if (!_body) {
        return;
    }
    bool wanted = _simulated && isActiveAndEnabled();
    if (wanted == _body->IsEnabled()) {
        return;
    }
    if (wanted) {
        // Where the transform went while the body was out.
        SyncFromTransform();
        // Enabling enters the shapes into the broad phase at the body's current pose, so the sync
        // has to come first.
        _body->SetEnabled(true);
        if (_bodyType != RigidbodyType2D::Static) {
            _body->SetAwake(true);
        }
    } else {
        _body->SetEnabled(false);
    }
}

void RigidBody2D::SetBodyType(RigidbodyType2D value) {
    if (value == _bodyType) {
        return;
    }
    _bodyType = value;
    if (_body) {
        _body->SetType(BodyTypeOf(value));
        // SetType works the mass out from the shapes again, which would drop a mass set by hand.
        RefreshMass();
    }
}

void RigidBody2D::SetSimulated(bool value) {
    if (value == _simulated) {
        return;
    }
    _simulated = value;
    ApplyEnabled();
}

void RigidBody2D::SetGravityScale(float value) {
    _gravityScale = value;
    if (_body) {
        _body->SetGravityScale(value);
        // A sleeping body would not react to the new scale until something else woke it.
        WakeUp();
    }
}

void RigidBody2D::SetUseAutoMass(bool value) {
    _useAutoMass = value;
    RefreshMass();
}

// With auto mass this is Box2D's figure, which is 0 for static and kinematic bodies; otherwise it
// is the set value, even where the body does not use it.
float RigidBody2D::mass() const {
    if (!_useAutoMass || !_body) {
        return _mass;
    }
    return _body->GetMass();
}

void RigidBody2D::SetMass(float value) {
    _mass = std::max(value, kMinimumMass);
    // Under auto mass the value is only stored; it takes effect when auto mass is switched off.
    if (!_useAutoMass) {
        RefreshMass();
    }
}

float RigidBody2D::inertia() const {
    if (!_body) {
        return 0.0f;
    }
    b2MassData data;
    _body->GetMassData(&data);
    // Box2D gives the inertia about the body's origin; the parallel axis theorem moves it to the
    // centre of mass. With I = 20, mass 2 and the centre 3 away, 20 - 2 * 9 = 2.
    return data.I - data.mass * b2Dot(data.center, data.center);
}

Vector2 RigidBody2D::worldCenterOfMass() const {
    return _body ? FromB2(_body->GetWorldCenter()) : Vector2(transform().position());
}

void RigidBody2D::RefreshMass() {
    if (!_body) {
        return;
    }
    // Starts from the shapes' own figures each time, so repeated calls do not scale an already
    // scaled inertia.
    _body->ResetMassData();
    if (_body->GetType() != b2_dynamicBody || _useAutoMass) {
        return;
    }
    // The shapes give the centre and the distribution; the mass is the one set.
    b2MassData data;
    _body->GetMassData(&data);
    // Shapes of mass 4 and inertia 8 with a set mass of 2 give inertia 4. Without any shape mass
    // there is nothing to scale, and the test avoids a division by zero.
    if (data.mass > 0.0f) {
        data.I *= _mass / data.mass;
    }
    data.mass = _mass;
    _body->SetMassData(&data);
}

void RigidBody2D::SetDrag(float value) {
    _drag = value;
    if (_body) {
        _body->SetLinearDamping(value);
    }
}

void RigidBody2D::SetAngularDrag(float value) {
    _angularDrag = value;
    if (_body) {
        _body->SetAngularDamping(value);
    }
}

void RigidBody2D::SetCollisionDetectionMode(CollisionDetectionMode2D value) {
    // Besides saving work, this keeps the world's count of continuous bodies right: setting the
    // same mode twice must not count twice.
    if (value == _collisionDetectionMode) {
        return;
    }
    _collisionDetectionMode = value;
    if (_body) {
        bool continuous = value == CollisionDetectionMode2D::Continuous;
        _body->SetBullet(continuous);
        _world->CountContinuous(continuous ? 1 : -1);
    }
}

// Once there is a body its own velocity is the true one; the field holds the last value set, not
// the simulated one.
Vector2 RigidBody2D::velocity() const {
    return _body ? FromB2(_body->GetLinearVelocity()) : _velocity;
}

void RigidBody2D::SetVelocity(Vector2 value) {
    if (!PhysicsDetail::Finite(value)) {
        RefuseNonFinite("velocity");
        return;
    }
    _velocity = value;
    if (_body) {
        _body->SetLinearVelocity(PhysicsDetail::ToB2(value));
    }
}

// Degrees per second outside, radians inside: 180 here is pi in Box2D.
float RigidBody2D::angularVelocity() const {
    return _body ? _body->GetAngularVelocity() * Mathf::Rad2Deg : _angularVelocity;
}

void RigidBody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!PhysicsDetail::Finite(degreesPerSecond)) {
        RefuseNonFinite("angular velocity");
        return;
    }
    _angularVelocity = degreesPerSecond;
    if (_body) {
        _body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
    }
}

Vector2 RigidBody2D::position() const {
    return _body ? FromB2(_body->GetPosition()) : Vector2(transform().position());
}

// The body's angle is not wrapped, so two full turns read as 720; without a body the result stays
// within (-180, 180].
float RigidBody2D::rotation() const {
    return _body ? _body->GetAngle() * Mathf::Rad2Deg
                 : PhysicsDetail::ZAngle(transform().rotation()) * Mathf::Rad2Deg;
}

// An impulse changes the velocity at once: 6 on a mass of 2 adds 3. A force acts through the next
// step: the same 6 over 0.02 s adds 0.06. Both wake a sleeping body; one that is disabled or not
// dynamic ignores them.
void RigidBody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!Simulating() || _bodyType != RigidbodyType2D::Dynamic) {
        return;
    }
    if (!PhysicsDetail::Finite(force)) {
        RefuseNonFinite("force");
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        _body->ApplyLinearImpulseToCenter(PhysicsDetail::ToB2(force), true);
    } else {
        _body->ApplyForceToCenter(PhysicsDetail::ToB2(force), true);
    }
}

void RigidBody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!Simulating() || _bodyType != RigidbodyType2D::Dynamic) {
        return;
    }
    if (!PhysicsDetail::Finite(torque)) {
        RefuseNonFinite("torque");
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        _body->ApplyAngularImpulse(torque, true);
    } else {
        _body->ApplyTorque(torque, true);
    }
}

bool RigidBody2D::IsAwake() const {
    return _body && _body->IsAwake();
}

void RigidBody2D::WakeUp() {
    if (_body && _body->GetType() != b2_staticBody) {
        _body->SetAwake(true);
    }
}

void RigidBody2D::Sleep() {
    if (_body) {
        // Box2D also zeroes the velocities and pending forces of a body put to sleep.
        _body->SetAwake(false);
    }
}

void RigidBody2D::Attach(Collider2D& collider) {
    // Each collider is listed once, so Leave and a scale change handle it once.
    if (std::find(_colliders.begin(), _colliders.end(), &collider) == _colliders.end()) {
        _colliders.push_back(&collider);
    }
}

void RigidBody2D::Detach(Collider2D& collider) {
    std::erase(_colliders, &collider);
}

// Needs a body, which SyncFromTransform's callers ensure: the world syncs only registered bodies,
// and ApplyEnabled tests first.
void RigidBody2D::ReadPoseFromTransform() {
    Transform& t = *_ownTransform;
    Vector3 position = t.position();
    float angle = PhysicsDetail::ZAngle(t.rotation());
    b2Vec2 target{position.x, position.y};
    if (!PhysicsDetail::Finite(target) || !PhysicsDetail::Finite(angle)) {
        // The body stays where it was; its next move writes a finite pose back.
        RefuseNonFinite("pose");
        return;
    }
    _worldZ = position.z;
    // A stamp can change without moving the body, as when only a scale changes; skipping then lets
    // a resting body sleep on. A body turned to 7.0 differs from the folded 0.717 read from its
    // transform, so it is set to the latter.
    if (target != _body->GetPosition() || angle != _body->GetAngle()) {
        _body->SetTransform(target, angle);
        if (_body->GetType() != b2_staticBody) {
            _body->SetAwake(true);
        }
    }
    // WriteToTransform compares with these and so does not write back the pose just read.
    _writtenPosition = {position.x, position.y};
    _writtenAngle = angle;
}

void RigidBody2D::RefuseNonFinite(const char* what) const {
    Console::LogError(std::string("RigidBody2D on ") + gameObject().name() + ": a non-finite " + what +
                          " is not passed to the physics.",
                      this);
}

void RigidBody2D::SyncFromTransform() {
    Transform& t = *_ownTransform;
    std::uint64_t stamp = PhysicsDetail::ChainStamp(t);
    if (stamp == _seenStamp) {
        return;
    }
    // Stored even if the pose is then refused, so the error is logged once per change and not at
    // every step.
    _seenStamp = stamp;
    ReadPoseFromTransform();
    Vector2 scale = PhysicsDetail::LossyScale2D(t);
    if (scale.x != _seenScale.x || scale.y != _seenScale.y) {
        _seenScale = scale;
        // A copy again, as rebuilding can change which colliders are attached.
        auto colliders = _colliders;
        for (Collider2D* collider : colliders) {
            collider->Rebuild();
        }
        _world->RemakeJointsOf(*this);
    }
}

// For a parent at x = 5 with scale 2, the origin maps to -2.5 and the x axis to 0.5, so a world x
// of 9 gives -2.5 + 9 * 0.5 = 2 locally.
void RigidBody2D::CacheParent(const Transform& parent, std::uint64_t stamp) {
    // The parent's inverse is affine: its image of the origin and of the three axes give all of it.
    _cachedParent = &parent;
    _parentStamp = stamp;
    _parentOrigin = parent.InverseTransformPoint(Vector3::zero());
    _parentAxes[0] = parent.InverseTransformPoint(Vector3::right()) - _parentOrigin;
    _parentAxes[1] = parent.InverseTransformPoint(Vector3::up()) - _parentOrigin;
    _parentAxes[2] = parent.InverseTransformPoint(Vector3::forward()) - _parentOrigin;
    _parentInverseRotation = Quaternion::Inverse(parent.rotation());
}

void RigidBody2D::WriteToTransform() {
    // The transform leads for disabled and static bodies; kinematic ones are written back like
    // dynamic ones.
    if (!_body->IsEnabled() || _body->GetType() == b2_staticBody) {
        return;
    }
    b2Vec2 position = _body->GetPosition();
    float angle = _body->GetAngle();
    // Exact comparison is enough: a body at rest keeps the very same numbers, and skipping the
    // write leaves its transform's stamp alone.
    if (position.x == _writtenPosition.x && position.y == _writtenPosition.y && angle == _writtenAngle) {
        return;
    }
    Transform& t = *_ownTransform;
    Vector3 world{position.x, position.y, _worldZ};
    Quaternion turn = PhysicsDetail::ZRotation(angle);
    if (const Transform* parent = t.parent()) {
        // What SetPosition and SetRotation would work out, without walking the parents every step.
        std::uint64_t stamp = PhysicsDetail::ChainStamp(*parent);
        // The pointer catches a new parent, the stamp a move anywhere above, including one made by
        // another body's write earlier in the same step.
        if (parent != _cachedParent || stamp != _parentStamp) {
            CacheParent(*parent, stamp);
        }
        t.SetLocalPosition(_parentOrigin + _parentAxes[0] * world.x + _parentAxes[1] * world.y +
                           _parentAxes[2] * world.z);
        t.SetLocalRotation(_parentInverseRotation * turn);
    } else {
        t.SetLocalPosition(world);
        t.SetLocalRotation(turn);
    }
    _writtenPosition = {position.x, position.y};
    _writtenAngle = angle;
    // The newest stamp of all: nothing above has changed since.
    _seenStamp = t.changeStamp();
}

} // namespace Platform
