/*
 * Puts process-wide 2D settings and the active scene's physics world behind static calls. Changes
 * to gravity or the layer matrix are written to the shared settings and then passed to every
 * world, while the simulation mode and trigger switch are only stored. Queries let the world find
 * and order the hits, then turn them into shared pointers for the caller. A missing world is no
 * error: queries come back empty and Simulate succeeds.
 */
#include "Platform/Physics/Physics2D.h"

#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/RigidBody2D.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Transform.h"

#include <cmath>
#include <string>

namespace Platform {

using PhysicsDetail::FromB2;
using PhysicsDetail::GlobalSettings;
using PhysicsDetail::World;

namespace {

// Null when no scene is active or the active one has no physics world, so each caller has to test
// it.
World* ActiveWorld() {
    Scene* scene = Scene::TryGetActive();
    return scene ? World::Find(scene) : nullptr;
}

void CheckLayer(int layer) {
    // Keeps the layer usable both as an index into the masks and as a shift of a 32-bit value;
    // shifting by 32 or more would be undefined.
    if (layer < 0 || layer > 31) {
        throw ArgumentException("Layer " + std::to_string(layer) + " is outside 0..31.");
    }
}

void RefilterEverywhere() {
    // The matrix is shared, so worlds of inactive scenes have to follow a change too.
    for (World* world : World::All()) {
        world->RefilterAll();
    }
}

std::shared_ptr<Collider2D> Shared(Collider2D* collider) {
    // Joins the collider's existing ownership; a new shared_ptr made from the raw pointer would
    // free it a second time.
    return std::static_pointer_cast<Collider2D>(collider->SharedFromThis());
}

int Fill(std::span<const PhysicsDetail::Hit> hits, std::span<std::shared_ptr<Collider2D>> results) {
    // Hits beyond the caller's buffer are dropped, and slots beyond the count keep their old
    // contents: 5 hits into 3 slots return 3, while 2 hits leave the third slot untouched.
    std::size_t count = std::min(hits.size(), results.size());
    for (std::size_t i = 0; i < count; ++i) {
        results[i] = Shared(hits[i].collider);
    }
    return static_cast<int>(count);
}

std::vector<std::shared_ptr<Collider2D>> All(std::span<const PhysicsDetail::Hit> hits) {
    std::vector<std::shared_ptr<Collider2D>> results;
    results.reserve(hits.size());
    for (const auto& hit : hits) {
        results.push_back(Shared(hit.collider));
    }
    return results;
}

} // namespace

std::shared_ptr<RigidBody2D> RaycastHit2D::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

// Prefers the body's transform, so a hit on a child object's collider leads to the object that
// carries the RigidBody2D. Null when nothing was hit.
Transform* RaycastHit2D::transform() const {
    if (!collider) {
        return nullptr;
    }
    auto body = collider->attachedRigidbody();
    return body ? &body->transform() : &collider->transform();
}

SimulationMode2D Physics2D::simulationMode() {
    return GlobalSettings().mode;
}

void Physics2D::SetSimulationMode(SimulationMode2D mode) {
    GlobalSettings().mode = mode;
}

Vector2 Physics2D::gravity() {
    return GlobalSettings().gravity;
}

void Physics2D::SetGravity(Vector2 value) {
    GlobalSettings().gravity = value;
    // Writing the setting alone would not reach worlds that already exist; each is told to apply
    // it.
    for (World* world : World::All()) {
        world->ApplyGravity();
    }
}

bool Physics2D::queriesHitTriggers() {
    return GlobalSettings().queriesHitTriggers;
}

void Physics2D::SetQueriesHitTriggers(bool value) {
    GlobalSettings().queriesHitTriggers = value;
}

float Physics2D::defaultContactOffset() {
    return b2_polygonRadius;
}

bool Physics2D::Simulate(float step) {
    // The finiteness test also catches NaN, which would pass the comparison with zero. A step of
    // exactly 0 goes on to the world.
    if (!std::isfinite(step) || step < 0.0f) {
        return false;
    }
    World* world = ActiveWorld();
    // With no world there is nothing to step, which counts as success; otherwise the world
    // decides.
    return world ? world->Step(step) : true;
}

void Physics2D::SyncTransforms() {
    if (World* world = ActiveWorld()) {
        world->SyncTransforms();
    }
}

void Physics2D::IgnoreCollision(const std::shared_ptr<Collider2D>& collider1,
                                const std::shared_ptr<Collider2D>& collider2, bool ignore) {
    if (!collider1) {
        throw ArgumentNullException("collider1");
    }
    if (!collider2) {
        throw ArgumentNullException("collider2");
    }
    // Does not go through the active world, so the colliders' scene need not be the active one.
    // The null tests above must come first, since references are passed.
    World::SetIgnorePair(*collider1, *collider2, ignore);
}

bool Physics2D::GetIgnoreCollision(const std::shared_ptr<Collider2D>& collider1,
                                   const std::shared_ptr<Collider2D>& collider2) {
    if (!collider1) {
        throw ArgumentNullException("collider1");
    }
    if (!collider2) {
        throw ArgumentNullException("collider2");
    }
    return World::Ignores(*collider1, *collider2);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    CheckLayer(layer1);
    CheckLayer(layer2);
    auto& masks = GlobalSettings().layerMasks;
    // Both directions change together: ignoring layers 8 and 9 clears bit 9 in mask 8 and bit 8 in
    // mask 9. For a layer paired with itself, both lines touch the same bit. The unsigned 1u lets
    // layer 31 use the top bit.
    if (ignore) {
        masks[static_cast<std::size_t>(layer1)] &= ~(1u << layer2);
        masks[static_cast<std::size_t>(layer2)] &= ~(1u << layer1);
    } else {
        masks[static_cast<std::size_t>(layer1)] |= 1u << layer2;
        masks[static_cast<std::size_t>(layer2)] |= 1u << layer1;
    }
    RefilterEverywhere();
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    CheckLayer(layer1);
    CheckLayer(layer2);
    // One direction is enough, because the setters keep the two masks in agreement.
    return (GlobalSettings().layerMasks[static_cast<std::size_t>(layer1)] & (1u << layer2)) == 0;
}

int Physics2D::GetLayerCollisionMask(int layer) {
    CheckLayer(layer);
    // A full mask comes back as -1, the same value as AllLayers.
    return static_cast<int>(GlobalSettings().layerMasks[static_cast<std::size_t>(layer)]);
}

void Physics2D::SetLayerCollisionMask(int layer, int layerMask) {
    CheckLayer(layer);
    // The matrix stays symmetric: each other layer's bit for this one follows this layer's mask.
    auto& masks = GlobalSettings().layerMasks;
    // Unsigned, so that testing bit 31 of a negative mask such as -1 works like any other bit.
    auto mask = static_cast<std::uint32_t>(layerMask);
    masks[static_cast<std::size_t>(layer)] = mask;
    // Setting layer 3 to mask 1 gives layer 0 its bit 3 and takes bit 3 from layers 1 to 31. The
    // pass over the layer itself only repeats what its new mask already says.
    for (int other = 0; other < 32; ++other) {
        if (mask & (1u << other)) {
            masks[static_cast<std::size_t>(other)] |= 1u << layer;
        } else {
            masks[static_cast<std::size_t>(other)] &= ~(1u << layer);
        }
    }
    RefilterEverywhere();
}

std::shared_ptr<Collider2D> Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    World* world = ActiveWorld();
    if (!world) {
        return nullptr;
    }
    auto hits = world->QueryPoint(point, layerMask);
    // The world returns hits in their documented order, so the front one is the answer for the
    // single form.
    return hits.empty() ? nullptr : Shared(hits.front().collider);
}

int Physics2D::OverlapPointNonAlloc(Vector2 point, std::span<std::shared_ptr<Collider2D>> results,
                                    int layerMask) {
    World* world = ActiveWorld();
    // The return value is the number of slots filled, not of colliders found; a full buffer may
    // mean there were more.
    return world ? Fill(world->QueryPoint(point, layerMask), results) : 0;
}

std::vector<std::shared_ptr<Collider2D>> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    World* world = ActiveWorld();
    return world ? All(world->QueryPoint(point, layerMask)) : std::vector<std::shared_ptr<Collider2D>>{};
}

std::shared_ptr<Collider2D> Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    World* world = ActiveWorld();
    if (!world) {
        return nullptr;
    }
    // Same handling as the point query; only the world's test differs.
    auto hits = world->QueryCircle(point, radius, layerMask);
    return hits.empty() ? nullptr : Shared(hits.front().collider);
}

int Physics2D::OverlapCircleNonAlloc(Vector2 point, float radius,
                                     std::span<std::shared_ptr<Collider2D>> results, int layerMask) {
    World* world = ActiveWorld();
    return world ? Fill(world->QueryCircle(point, radius, layerMask), results) : 0;
}

std::vector<std::shared_ptr<Collider2D>> Physics2D::OverlapCircleAll(Vector2 point, float radius,
                                                                     int layerMask) {
    World* world = ActiveWorld();
    return world ? All(world->QueryCircle(point, radius, layerMask))
                 : std::vector<std::shared_ptr<Collider2D>>{};
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    RaycastHit2D hit;
    // A one-slot buffer keeps just the nearest hit. On a miss nothing is written, so the default
    // hit, with its null collider, converts to false.
    RaycastNonAlloc(origin, direction, std::span<RaycastHit2D>(&hit, 1), distance, layerMask);
    return hit;
}

int Physics2D::RaycastNonAlloc(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results,
                               float distance, int layerMask) {
    World* world = ActiveWorld();
    if (!world) {
        return 0;
    }
    auto hits = world->QueryRay(origin, direction, distance, layerMask);
    // Hits arrive nearest first, so a short buffer loses the farthest ones.
    std::size_t count = std::min(hits.size(), results.size());
    for (std::size_t i = 0; i < count; ++i) {
        const auto& hit = hits[i];
        RaycastHit2D& result = results[i];
        result.collider = Shared(hit.collider);
        result.point = FromB2(hit.point);
        result.normal = FromB2(hit.normal);
        // For a ray, the key the hits are ordered by is the distance from the origin.
        result.distance = hit.order;
        result.fraction = hit.fraction;
    }
    return static_cast<int>(count);
}

void Physics2D::Reset() {
    // Replaces all settings at once; the loop then brings existing worlds in line, as SetGravity
    // and the layer setters do. Pairs ignored through IgnoreCollision are held by the colliders,
    // not by these settings.
    GlobalSettings() = PhysicsDetail::Settings{};
    for (World* world : World::All()) {
        world->ApplyGravity();
        world->RefilterAll();
    }
}

} // namespace Platform
