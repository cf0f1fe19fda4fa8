#pragma once

#include "Platform/Runtime/Quaternion.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Runtime/Vector3.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class b2Body;

namespace Platform {

class Collider2D;
class HingeJoint2D;
class Transform;
namespace PhysicsDetail {
class World;
}

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
// Force: applied over the next step (scaled by mass and step time). Impulse: a change of momentum at once.
enum class ForceMode2D { Force = 0, Impulse = 1 };
// Continuous sweeps the body against others each step so it cannot tunnel; Discrete does not (a fast
// body may pass through a thin one). While any body of a world is continuous, every dynamic body of it
// is swept against static ones too (Box2D's sweep is switched per world).
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };

// A 2D rigid body: the Box2D body of its scene's world, placed where its object's transform is. Colliders
// on the object and below it (down to another body) are its shapes. Each step writes the body's position
// and z rotation back to the transform; a transform moved from outside (by a script, a tween, a parent)
// teleports the body before the next step or query. The object turns about z only.
//
// Ownership: the component owns its Box2D body (made on Awake, freed on OnDestroy) and keeps its world
// alive. Deactivating the object or disabling the component takes the body out of the simulation like
// `simulated` = false: joints on it stay (those of a deactivated object go with their components and are
// made again with them) and hold again when it comes back. Destroying it frees its joints; colliders that
// stay move to the next body up or stand static. Settings made before Awake are kept and applied then.
// Threads: main thread only. Angles are degrees and angular velocities degrees per second, as the
// engine's; torque is in newton-metres (radians).
class RigidBody2D final : public Cloneable<RigidBody2D> {
public:
    RigidBody2D() = default;
    // The settings only: a copy makes its own body on Awake, as a new one does, at rest unless the
    // original had velocities kept for a body it has not made yet.
    RigidBody2D(const RigidBody2D& other);
    ~RigidBody2D() override;

    RigidbodyType2D bodyType() const noexcept { return _bodyType; }
    void SetBodyType(RigidbodyType2D value);
    // Whether the physics engine moves it (and its colliders and joints take part) at all.
    bool simulated() const noexcept { return _simulated; }
    void SetSimulated(bool value);
    float gravityScale() const noexcept { return _gravityScale; }
    void SetGravityScale(float value);
    // With useAutoMass the mass comes from the colliders' areas (density 1); otherwise it is `mass`
    // (1 by default, at least 0.0001) and the inertia is scaled to it.
    bool useAutoMass() const noexcept { return _useAutoMass; }
    void SetUseAutoMass(bool value);
    float mass() const;
    void SetMass(float value);
    // The rotational inertia about the centre of mass, in kg m^2.
    float inertia() const;
    Vector2 worldCenterOfMass() const;
    // Linear and angular damping; 0 and 0.05 by default.
    float drag() const noexcept { return _drag; }
    void SetDrag(float value);
    float angularDrag() const noexcept { return _angularDrag; }
    void SetAngularDrag(float value);
    CollisionDetectionMode2D collisionDetectionMode() const noexcept { return _collisionDetectionMode; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D value);

    Vector2 velocity() const;
    void SetVelocity(Vector2 value);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // The body's pose as of the last step or transform sync.
    Vector2 position() const;
    float rotation() const;

    // Do nothing unless the body is dynamic and simulated.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    // Puts the body to rest until a contact, force or WakeUp wakes it.
    void Sleep();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider2D;
    friend class HingeJoint2D;
    friend class PhysicsDetail::World;

    bool InWorld() const noexcept { return _body != nullptr; }
    // Frees the Box2D body; colliders that stay are moved to another body when asked.
    void Leave(bool moveColliders);
    bool Simulating() const noexcept;
    void ApplyEnabled();
    // Mass data from the attached colliders, then the fixed mass when useAutoMass is off.
    void RefreshMass();
    // Outside changes of the transform (or its parents) since the last look: teleport, rescale shapes.
    void SyncFromTransform();
    // After a step: the body's pose into the transform, when it moved.
    void WriteToTransform();
    void ReadPoseFromTransform();
    void RefuseNonFinite(const char* what) const;
    // The parent's world-to-local map, kept until anything above the body changes.
    void CacheParent(const Transform& parent, std::uint64_t stamp);
    void Attach(Collider2D& collider);
    void Detach(Collider2D& collider);

    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    bool _simulated = true;
    bool _useAutoMass = false;
    float _gravityScale = 1.0f;
    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    CollisionDetectionMode2D _collisionDetectionMode = CollisionDetectionMode2D::Discrete;
    // Kept while there is no Box2D body yet.
    Vector2 _velocity;
    float _angularVelocity = 0.0f;

    std::shared_ptr<PhysicsDetail::World> _world;
    b2Body* _body = nullptr;
    Transform* _ownTransform = nullptr; // the object's, from Awake on
    std::size_t _worldSlot = 0;
    std::vector<Collider2D*> _colliders; // attached, enabled colliders
    // What the body last took from or gave to its transform.
    std::uint64_t _seenStamp = 0;
    Vector2 _seenScale = Vector2::one();
    float _worldZ = 0.0f;
    Vector2 _writtenPosition;
    float _writtenAngle = 0.0f; // radians
    const Transform* _cachedParent = nullptr;
    std::uint64_t _parentStamp = 0;
    Vector3 _parentOrigin;
    Vector3 _parentAxes[3];
    Quaternion _parentInverseRotation;
};

} // namespace Platform
