#pragma once

// Internal to the physics layer: only src/Platform/Physics/*.cpp include this header (it brings Box2D in).

#include "Platform/Physics/Physics2D.h"
#include "Platform/Runtime/Quaternion.h"
#include "Platform/Runtime/Vector2.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Platform {

class Application;
class Collider2D;
class HingeJoint2D;
class RigidBody2D;
class Scene;
class Transform;

namespace PhysicsDetail {

// Shapes smaller than this (half a box side, a circle's radius) are not built: Box2D cannot give them
// mass or a stable outline.
constexpr float kMinExtent = 0.5f * b2_linearSlop;

// Box2D asserts on non-finite input, and board data can carry such values: nothing non-finite is passed on.
inline bool Finite(float v) {
    return std::isfinite(v);
}
inline bool Finite(b2Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
inline bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}
// The z angle of a rotation, in radians within (-pi, pi].
float ZAngle(Quaternion rotation);
Quaternion ZRotation(float radians);
Vector2 LossyScale2D(const Transform& transform);

// The newest change stamp along the parent chain.
std::uint64_t ChainStamp(const Transform& transform);
// The newest stamp from `from` up to, not including, `stop`; reached says whether stop was met.
std::uint64_t StampBelow(const Transform& from, const Transform& stop, bool& reached);

// The process-wide switches of Physics2D.
struct Settings {
    SimulationMode2D mode = SimulationMode2D::FixedUpdate;
    Vector2 gravity{0.0f, -9.8f};
    bool queriesHitTriggers = true;
    std::array<std::uint32_t, 32> layerMasks = FullMatrix();

    static constexpr std::array<std::uint32_t, 32> FullMatrix() {
        std::array<std::uint32_t, 32> masks{};
        for (auto& mask : masks) {
            mask = ~0u;
        }
        return masks;
    }
};
Settings& GlobalSettings();

// One collider found by a query, with what it is ordered by.
struct Hit {
    Collider2D* collider = nullptr;
    float order = 0.0f; // world z for overlaps, the distance along a ray
    float fraction = 0.0f;
    b2Vec2 point{0.0f, 0.0f};
    b2Vec2 normal{0.0f, 0.0f};
};

// The Box2D world of one scene, with the components that live in it. Components register while active
// and enabled (bodies from Awake to OnDestroy) and unregister themselves; the world never owns them. It
// is shared by those components and goes with the last of them.
//
// Each step: bring bodies and colliders in line with outside transform changes, make waiting joints,
// step Box2D, write moved bodies back to their transforms, break joints over their limits. Once the set
// of components is stable this allocates nothing (Box2D's own pools aside).
class World final : public b2ContactFilter,
                    public b2DestructionListener,
                    public std::enable_shared_from_this<World> {
public:
    explicit World(Scene& scene);
    ~World() override;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The scene's world, made on first use.
    static std::shared_ptr<World> Acquire(Scene& scene);
    static World* Find(const Scene* scene) noexcept;
    static std::span<World* const> All() noexcept;

    b2World& box2d() noexcept { return _world; }
    b2Body* ground() noexcept { return _ground; }
    bool stepping() const noexcept { return _stepping; }
    float lastInvDt() const noexcept { return _lastInvDt; }

    bool Step(float dt);
    void SyncTransforms();

    void Add(RigidBody2D& body);
    void Remove(RigidBody2D& body);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(HingeJoint2D& joint);
    void Remove(HingeJoint2D& joint);
    // The joint could not be made now; it is retried at every sync until it is.
    void Wait(HingeJoint2D& joint);
    void StopWaiting(HingeJoint2D& joint);

    // A body is about to free its Box2D body: the joints Box2D frees with it learn which one it was.
    void BodyDying(RigidBody2D* body) noexcept { _dyingBody = body; }
    // Colliders below the transform look for their body again (a body woke above them).
    void ReattachBelow(const Transform& transform);
    // Joints on the body are made again (its scale changed).
    void RemakeJointsOf(const RigidBody2D& body);

    // Bodies in continuous mode: Box2D sweeps (every dynamic body against static ones, and bullets
    // against everything) only while there is one, so discrete bodies may pass through static shapes
    // when nothing needs the sweep, as the engine's discrete mode allows.
    void CountContinuous(int delta);

    void SetIgnore(Collider2D& a, Collider2D& b, bool ignore);
    // The same for two colliders of any world; nothing unless both are active and enabled in one world.
    static void SetIgnorePair(Collider2D& a, Collider2D& b, bool ignore);
    static bool Ignores(const Collider2D& a, const Collider2D& b) noexcept;
    // Drops every ignored pair of the collider, whose shape is about to go.
    void Forget(Collider2D& collider);
    // Contacts are filtered again (the layer matrix changed).
    void RefilterAll();
    void ApplyGravity();

    // Matches in query order, in a buffer reused by the next query.
    std::span<const Hit> QueryPoint(Vector2 point, int layerMask);
    std::span<const Hit> QueryCircle(Vector2 center, float radius, int layerMask);
    std::span<const Hit> QueryRay(Vector2 origin, Vector2 direction, float distance, int layerMask);

    // Whether a collider's shape contains the point (a box's edge radius counted, its skin not).
    static bool Contains(const b2Fixture& fixture, b2Vec2 point);

private:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    // Removes an entry from a registry whose entries remember their index.
    template <class T>
    static void RemoveSlotted(std::vector<T*>& list, T& item);
    bool Accepts(const b2Fixture& fixture, int layerMask) const;
    void SortHits(std::size_t from);
    void MakeWaitingJoints();

    Scene* _scene;
    Application* _app = nullptr;
    b2World _world;
    b2Body* _ground = nullptr;
    std::vector<RigidBody2D*> _bodies;
    std::vector<Collider2D*> _colliders;
    std::vector<HingeJoint2D*> _joints;
    std::vector<HingeJoint2D*> _waiting;
    std::vector<Hit> _hits;
    RigidBody2D* _dyingBody = nullptr;
    int _continuousBodies = 0;
    bool _stepping = false;
    float _lastInvDt = 50.0f;
};

} // namespace PhysicsDetail
} // namespace Platform
