#pragma once

#include "Platform/Runtime/Vector2.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

namespace Platform {

class Collider2D;
class RigidBody2D;
class Transform;

// Who steps the 2D world: the loop, once per fixed step (0.02 s of game time), or the game itself through
// Physics2D::Simulate. The engine's per-frame mode is not offered.
enum class SimulationMode2D { FixedUpdate = 0, Script = 2 };

// One hit of a ray cast. A ray that starts inside a collider hits it at distance 0, at the origin.
struct RaycastHit2D {
    std::shared_ptr<Collider2D> collider;
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    float fraction = 0.0f; // of the cast length; 0 for a cast of zero length or direction

    explicit operator bool() const noexcept { return collider != nullptr; }
    std::shared_ptr<RigidBody2D> rigidbody() const;
    Transform* transform() const;
};

// The engine's global 2D physics switches and queries. Each scene has its own 2D world (made when its
// first body or collider wakes, gone with the last one); the switches hold for every world, the queries
// and Simulate act on the active scene's world.
//
// Ownership: the settings are process-wide (Reset restores the defaults for tests); bodies, colliders and
// joints own their Box2D objects, and the world lives as long as any of them.
// Threads: main thread only, like every scene object.
// A step (the loop's or Simulate's) allocates nothing once the set of bodies, colliders and joints is
// stable (bench/physics_bench counts it). Queries see transform changes made since the last step at once
// (they sync first); they too are allocation-free once warm, except the *All forms, which return a new
// vector.
class Physics2D {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    static SimulationMode2D simulationMode();
    static void SetSimulationMode(SimulationMode2D mode);
    // (0, -9.8) by default.
    static Vector2 gravity();
    static void SetGravity(Vector2 value);
    // Whether queries report trigger colliders; true by default.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    // The skin every box keeps around its outline: contacts start at this distance, and circle overlap
    // queries reach boxes this much sooner.
    static float defaultContactOffset();
    static constexpr int velocityIterations = 8;
    static constexpr int positionIterations = 3;

    // Steps the active scene's world by `step` seconds, in either mode. False when nothing can run: a
    // negative or non-finite step, or a call made while a step runs.
    static bool Simulate(float step);
    // Brings the bodies and colliders of the active scene's world in line with their transforms now.
    static void SyncTransforms();

    // Contacts between the two colliders are ignored (or no longer). Only colliders that are active and
    // enabled take the switch; a collider that is disabled or deactivated forgets every pair it was in.
    // Null colliders throw ArgumentNullException.
    static void IgnoreCollision(const std::shared_ptr<Collider2D>& collider1,
                                const std::shared_ptr<Collider2D>& collider2, bool ignore = true);
    static bool GetIgnoreCollision(const std::shared_ptr<Collider2D>& collider1,
                                   const std::shared_ptr<Collider2D>& collider2);

    // The layer collision matrix (layers 0..31 of the colliders' objects); every pair collides by default.
    // Layers outside 0..31 throw ArgumentException.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static int GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, int layerMask);

    // Colliders under a point or touching a circle, on the layers of layerMask, lowest world z first
    // (in the broad phase's order among equal z). The single forms return the first or null; the
    // NonAlloc forms fill `results` up to its size and return the count.
    static std::shared_ptr<Collider2D> OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
    static int OverlapPointNonAlloc(Vector2 point, std::span<std::shared_ptr<Collider2D>> results,
                                    int layerMask = DefaultRaycastLayers);
    static std::vector<std::shared_ptr<Collider2D>> OverlapPointAll(Vector2 point,
                                                                    int layerMask = DefaultRaycastLayers);
    static std::shared_ptr<Collider2D> OverlapCircle(Vector2 point, float radius,
                                                     int layerMask = DefaultRaycastLayers);
    static int OverlapCircleNonAlloc(Vector2 point, float radius,
                                     std::span<std::shared_ptr<Collider2D>> results,
                                     int layerMask = DefaultRaycastLayers);
    static std::vector<std::shared_ptr<Collider2D>> OverlapCircleAll(Vector2 point, float radius,
                                                                     int layerMask = DefaultRaycastLayers);

    // Colliders along the ray from origin, nearest first. A zero direction or distance makes it a point
    // query: every collider under the origin, at distance 0, in the order of OverlapPointNonAlloc.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = DefaultRaycastLayers);
    static int RaycastNonAlloc(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results,
                               float distance = std::numeric_limits<float>::infinity(),
                               int layerMask = DefaultRaycastLayers);

    // Back to the defaults: fixed-update mode, default gravity, triggers hit, a full collision matrix.
    static void Reset();
};

} // namespace Platform
