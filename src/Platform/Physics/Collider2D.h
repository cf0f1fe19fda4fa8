#pragma once

#include "Platform/Physics/Bounds.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class b2Fixture;

namespace Platform {

class RigidBody2D;
class SceneObject;
namespace PhysicsDetail {
class World;
}

// The base of the 2D colliders: one Box2D shape on the nearest RigidBody2D at or above the collider's
// object, or, with none, on a static body of its own that follows the object's transform. The shape is
// built from the object's transform relative to that body, scaled by the object's world scale, and rebuilt
// when a transform between them (or the body's scale) changes. The object's layer decides, through the
// layer collision matrix, what it collides with and which queries see it.
//
// Ownership: the component owns its Box2D shape (and static body), which exist while it is active and
// enabled; disabling or deactivating it frees them and forgets every ignored pair it was in.
// Threads: main thread only.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    // A trigger takes no part in collisions; queries see it while Physics2D::queriesHitTriggers holds.
    bool isTrigger() const noexcept { return _isTrigger; }
    void SetIsTrigger(bool value);
    // The shape's centre in the object's local space.
    Vector2 offset() const noexcept { return _offset; }
    void SetOffset(Vector2 value);

    // The body the shape is on; null when it is static on its own (or not in a world).
    std::shared_ptr<RigidBody2D> attachedRigidbody() const;
    // The shape's world box (a box's edge radius included, the contact offset not); empty while the
    // collider is disabled.
    Bounds bounds() const;
    // Whether the world point lies in the shape (on the outline counts); false while disabled.
    bool OverlapPoint(Vector2 point) const;

protected:
    Collider2D() = default;
    // The settings only: a copy makes its own shape when it wakes, as a new collider does.
    Collider2D(const Collider2D& other);

    // What a concrete collider describes, in its object's local space.
    struct Outline {
        enum class Kind { Box, Circle };
        Kind kind = Kind::Box;
        Vector2 size = Vector2::one();
        float radius = 0.5f;
        float edgeRadius = 0.0f;
    };
    virtual Outline Describe() const = 0;
    // The outline changed: the shape is rebuilt when there is one.
    void OutlineChanged();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class RigidBody2D;
    friend class PhysicsDetail::World;

    // Frees the shape (and the own static body), leaving the collider registered.
    void Teardown();
    // Finds the host body and makes the shape on it.
    void Build();
    void Rebuild() {
        Teardown();
        Build();
    }
    void SyncFromTransform();
    RigidBody2D* FindBody() const;
    void RefuseNonFinite() const;

    bool _isTrigger = false;
    Vector2 _offset;

    std::shared_ptr<PhysicsDetail::World> _world;
    bool _registered = false; // active and enabled, listed by the world
    std::size_t _worldSlot = 0;
    RigidBody2D* _attached = nullptr; // valid while listed by that body
    b2Body* _ownBody = nullptr;
    b2Fixture* _fixture = nullptr; // null while the outline is too small to build
    SceneObject* _object = nullptr;
    int _layer = 0;
    // Colliders whose contacts with this one are ignored; every pair is listed on both sides.
    std::vector<Collider2D*> _ignored;
    // The transform stamp seen at the last build or sync (the chain up to the host body's transform, or
    // the whole chain for an own body), and the world scale the shape was built at.
    std::uint64_t _seenStamp = 0;
    Vector2 _seenScale = Vector2::one();
};

} // namespace Platform
