/*
 * Keeps one Box2D world per scene in line with the scene's transforms and answers point, circle
 * and ray queries against it. Outside transform changes are pulled in before a step and before a
 * query alike, so both see objects where they stand now. The three queries share one result
 * buffer, so a caller must be done with its hits before the next query runs. Components are held
 * as bare pointers and store their own index in the list, so each must be removed before it is
 * freed. Box2D calls back into the world to filter contact pairs and to report joints and fixtures
 * it destroys along with a body.
 */
#include "Platform/Physics/PhysicsWorld.h"

#include "Platform/Loop/Application.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/HingeJoint2D.h"
#include "Platform/Physics/RigidBody2D.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Platform::PhysicsDetail {

namespace {

// Worlds by scene; each removes itself when it goes.
std::vector<World*>& Registry() {
    static std::vector<World*> worlds;
    return worlds;
}

// Null for a fixture that carries no collider, so the result must be tested before use.
Collider2D* ColliderOf(const b2Fixture& fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

// Rays are cut to this length: Box2D's tree ray cast wants a finite segment.
constexpr float kLongestRay = 1.0e6f;
constexpr const char* kStepOperation = "Physics2D.FixedStep";

} // namespace

// Constant time: the last entry takes the freed slot, so order is not kept. Removing A from [A, B,
// C] leaves [C, B], with C's slot set to 0. The check against the stored slot turns a second
// removal, or the removal of an item never added, into a no-op.
template <class T>
void World::RemoveSlotted(std::vector<T*>& list, T& item) {
    std::size_t slot = item._worldSlot;
    if (slot >= list.size() || list[slot] != &item) {
        return;
    }
    list[slot] = list.back();
    list[slot]->_worldSlot = slot;
    list.pop_back();
}

// For a turn about z alone, twice atan2 lies within two pi of zero and one fold brings it into
// range. With z = w = -0.7071, atan2 gives -3pi/4, doubled -3pi/2, folded pi/2: the same angle as
// for z = w = 0.7071. Tilted rotations go through Euler angles in degrees instead.
float ZAngle(Quaternion rotation) {
    float angle;
    if (std::fabs(rotation.x) < 1e-6f && std::fabs(rotation.y) < 1e-6f) {
        angle = 2.0f * std::atan2(rotation.z, rotation.w);
    } else {
        angle = rotation.eulerAngles().z * (b2_pi / 180.0f);
    }
    if (angle > b2_pi) {
        angle -= 2.0f * b2_pi;
    } else if (angle <= -b2_pi) {
        angle += 2.0f * b2_pi;
    }
    return angle;
}

Quaternion ZRotation(float radians) {
    return {0.0f, 0.0f, std::sin(radians * 0.5f), std::cos(radians * 0.5f)};
}

Vector2 LossyScale2D(const Transform& transform) {
    Vector3 scale = transform.lossyScale();
    return {scale.x, scale.y};
}

// Relies on a later change getting a larger stamp than earlier ones. With stamps 5, 9 and 3 up the
// chain the result is 9; moving the topmost parent at stamp 12 makes it 12, so one comparison
// notices a change at any level.
std::uint64_t ChainStamp(const Transform& transform) {
    std::uint64_t newest = 0;
    for (const Transform* t = &transform; t; t = t->parent()) {
        newest = std::max(newest, t->changeStamp());
    }
    return newest;
}

// Returns 0 with reached true when both are the same transform. When stop is not an ancestor, the
// result covers the whole chain and reached is false.
std::uint64_t StampBelow(const Transform& from, const Transform& stop, bool& reached) {
    std::uint64_t newest = 0;
    for (const Transform* t = &from; t; t = t->parent()) {
        if (t == &stop) {
            reached = true;
            return newest;
        }
        newest = std::max(newest, t->changeStamp());
    }
    reached = false;
    return newest;
}

// One instance for all worlds. Gravity is copied into each Box2D world, so a change to it needs
// ApplyGravity on every world; the mode and the trigger switch are read where they are used.
Settings& GlobalSettings() {
    static Settings settings;
    return settings;
}

World::World(Scene& scene) : _scene(&scene), _world(ToB2(GlobalSettings().gravity)) {
    _world.SetContactFilter(this);
    _world.SetDestructionListener(this);
    _world.SetAllowSleeping(true);
    _world.SetContinuousPhysics(false);
    b2BodyDef groundDef;
    // A default definition gives a static body at the origin; it gets no shape here, so it touches
    // nothing.
    _ground = _world.CreateBody(&groundDef);
    Registry().push_back(this);
    _app = Application::TryCurrent();
    if (_app) {
        // The destructor unsubscribes with the same object and operation name but an empty
        // function, so the two places must keep using the same pair.
        _app->fixedStep += Event<double>::Handler(this, kStepOperation, [this](double dt) {
            // Read at each tick, so a change of mode takes effect without subscribing again.
            if (GlobalSettings().mode == SimulationMode2D::FixedUpdate) {
                Step(static_cast<float>(dt));
            }
        });
    }
}

World::~World() {
    auto& worlds = Registry();
    worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
    // The application may have gone, or been replaced, before the last component lets go of the
    // world; _app is not followed then.
    if (_app && Application::TryCurrent() == _app) {
        _app->fixedStep -= Event<double>::Handler(this, kStepOperation, [](double) {});
    }
}

// The registry holds bare pointers, so a share in an existing world comes from shared_from_this.
// That works only for a world owned by a shared_ptr, so worlds must be made here and not on the
// stack.
std::shared_ptr<World> World::Acquire(Scene& scene) {
    if (World* existing = Find(&scene)) {
        return existing->shared_from_this();
    }
    return std::make_shared<World>(scene);
}

World* World::Find(const Scene* scene) noexcept {
    for (World* world : Registry()) {
        if (world->_scene == scene) {
            return world;
        }
    }
    return nullptr;
}

// A view of the registry itself: making or destroying a world while it is in use invalidates it.
std::span<World* const> World::All() noexcept {
    return Registry();
}

// Refuses a call made from within a step, and a negative or non-finite dt. Zero is accepted:
// transforms are synced and contacts updated, but nothing moves and _lastInvDt keeps its value.
bool World::Step(float dt) {
    if (_stepping || !std::isfinite(dt) || dt < 0.0f) {
        return false;
    }
    _stepping = true;
    // Clears the flag on every way out, exceptions included; if it stayed set, all later steps
    // would be refused.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{_stepping};

    // Must come before the Box2D step: otherwise the bodies would move on from their old poses,
    // and writing them back would undo a move made from outside.
    SyncTransforms();
    _world.Step(dt, Physics2D::velocityIterations, Physics2D::positionIterations);
    for (RigidBody2D* body : _bodies) {
        body->WriteToTransform();
    }
    if (dt > 0.0f) {
        // A step of 0.02 s gives 50; the dt test above keeps this from dividing by zero.
        _lastInvDt = 1.0f / dt;
        for (std::size_t i = 0; i < _joints.size(); ++i) {
            _joints[i]->BreakIfOverLimits(_lastInvDt);
        }
    }
    return true;
}

// Bodies go first, since one whose scale changed rebuilds its colliders and remakes its joints.
// Waiting joints come last, when poses and shapes are up to date.
void World::SyncTransforms() {
    for (std::size_t i = 0; i < _bodies.size(); ++i) {
        _bodies[i]->SyncFromTransform();
    }
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        _colliders[i]->SyncFromTransform();
    }
    MakeWaitingJoints();
}

void World::MakeWaitingJoints() {
    // Backwards: a joint that is made leaves the list by swapping in the last entry, already visited.
    for (std::size_t i = _waiting.size(); i-- > 0;) {
        // The list may have shrunk by more than one entry since i was chosen; such an index is
        // skipped.
        if (i < _waiting.size()) {
            _waiting[i]->Make();
        }
    }
}

// The size before the push is the index the entry will get, which RemoveSlotted relies on. Add a
// component once only: a second add would overwrite its slot and strand the first entry.
void World::Add(RigidBody2D& body) {
    body._worldSlot = _bodies.size();
    _bodies.push_back(&body);
}

void World::Remove(RigidBody2D& body) {
    RemoveSlotted(_bodies, body);
}

void World::Add(Collider2D& collider) {
    collider._worldSlot = _colliders.size();
    _colliders.push_back(&collider);
}

void World::Remove(Collider2D& collider) {
    RemoveSlotted(_colliders, collider);
}

void World::Add(HingeJoint2D& joint) {
    joint._worldSlot = _joints.size();
    _joints.push_back(&joint);
}

void World::Remove(HingeJoint2D& joint) {
    // Otherwise MakeWaitingJoints would still call Make on a joint that has left the world.
    StopWaiting(joint);
    RemoveSlotted(_joints, joint);
}

void World::Wait(HingeJoint2D& joint) {
    if (!joint._waiting) {
        joint._waiting = true;
        _waiting.push_back(&joint);
    }
}

void World::StopWaiting(HingeJoint2D& joint) {
    if (!joint._waiting) {
        return;
    }
    joint._waiting = false;
    // Searched for, because _worldSlot is the joint's index in _joints, not in this list.
    auto it = std::find(_waiting.begin(), _waiting.end(), &joint);
    if (it != _waiting.end()) {
        *it = _waiting.back();
        _waiting.pop_back();
    }
}

void World::ReattachBelow(const Transform& transform) {
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        Collider2D& collider = *_colliders[i];
        if (collider._object && collider._object->transform().IsChildOf(transform)) {
            collider.Rebuild();
        }
    }
}

void World::RemakeJointsOf(const RigidBody2D& body) {
    for (std::size_t i = 0; i < _joints.size(); ++i) {
        HingeJoint2D& joint = *_joints[i];
        if (joint._bodyA == &body || joint._bodyB == &body) {
            joint.Remake();
        }
    }
}

// The pair is stored on both colliders: Ignores may then search either list, and Forget can find
// every partner. Returning when nothing changes keeps a partner from being listed twice.
void World::SetIgnore(Collider2D& a, Collider2D& b, bool ignore) {
    if (&a == &b || !a._registered || !b._registered) {
        return;
    }
    bool ignored = Ignores(a, b);
    if (ignore == ignored) {
        return;
    }
    if (ignore) {
        a._ignored.push_back(&b);
        b._ignored.push_back(&a);
    } else {
        std::erase(a._ignored, &b);
        std::erase(b._ignored, &a);
    }
    // Existing contacts of the pair go (or new ones may start) at the next step.
    if (a._fixture) {
        // One side is enough: Refilter marks the contacts of this fixture, the pair's own among
        // them, and has its neighbours looked up again.
        a._fixture->Refilter();
    } else if (b._fixture) {
        b._fixture->Refilter();
    }
}

// Every +1 needs its -1. With two continuous bodies the sweep stays on when one leaves, and goes
// off when the count reaches 0.
void World::CountContinuous(int delta) {
    _continuousBodies += delta;
    _world.SetContinuousPhysics(_continuousBodies > 0);
}

void World::SetIgnorePair(Collider2D& a, Collider2D& b, bool ignore) {
    if (a._registered && b._registered && a._world == b._world) {
        a._world->SetIgnore(a, b, ignore);
    }
}

bool World::Ignores(const Collider2D& a, const Collider2D& b) noexcept {
    // Both lists hold the pair or neither does, so the shorter one settles it: with 1 and 40
    // entries, a single comparison.
    const Collider2D& shorter = a._ignored.size() <= b._ignored.size() ? a : b;
    const Collider2D* other = &shorter == &a ? &b : &a;
    for (const Collider2D* partner : shorter._ignored) {
        if (partner == other) {
            return true;
        }
    }
    return false;
}

void World::Forget(Collider2D& collider) {
    // The collider's shape goes next, and its contacts with it, so nothing needs filtering again.
    for (Collider2D* partner : collider._ignored) {
        // Partners hold this collider's address, which must not outlive it in their lists.
        std::erase(partner->_ignored, &collider);
    }
    collider._ignored.clear();
}

void World::RefilterAll() {
    for (Collider2D* collider : _colliders) {
        if (collider->_fixture) {
            collider->_fixture->Refilter();
        }
    }
}

void World::ApplyGravity() {
    _world.SetGravity(ToB2(GlobalSettings().gravity));
    for (RigidBody2D* body : _bodies) {
        if (body->_body && body->_body->GetType() == b2_dynamicBody) {
            // Sleeping bodies do not feel gravity, so one at rest would stay put under the new
            // value. Other body types ignore gravity anyway.
            body->_body->SetAwake(true);
        }
    }
}

// Replaces Box2D's own category and mask test, so the filter data on fixtures has no say here.
bool World::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Collider2D* a = ColliderOf(*fixtureA);
    const Collider2D* b = ColliderOf(*fixtureB);
    if (!a || !b) {
        return true;
    }
    const auto& masks = GlobalSettings().layerMasks;
    // For layers 3 and 5 this tests bit 5 of masks[3]. Only a's row is read and Box2D chooses
    // which fixture is a, so the matrix must be kept symmetric. Layers must lie in 0 to 31.
    if ((masks[static_cast<std::size_t>(a->_layer)] & (1u << b->_layer)) == 0) {
        return false;
    }
    return !Ignores(*a, *b);
}

// Called for joints that go because their body is destroyed, not for ones destroyed directly.
// _dyingBody, set around that destruction, tells the hinge which end it lost.
void World::SayGoodbye(b2Joint* joint) {
    if (auto* hinge = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) {
        hinge->Lost(_dyingBody);
    }
}

void World::SayGoodbye(b2Fixture* fixture) {
    // Colliders free their shapes before any body goes; this only keeps a stray one from dangling.
    if (Collider2D* collider = ColliderOf(*fixture)) {
        // The collider may already hold a newer fixture, which must be kept.
        if (collider->_fixture == fixture) {
            collider->_fixture = nullptr;
        }
    }
}

// The query callbacks use the collider and its object without further tests, so this has to pass
// first.
bool World::Accepts(const b2Fixture& fixture, int layerMask) const {
    const Collider2D* collider = ColliderOf(fixture);
    if (!collider || !collider->_object) {
        return false;
    }
    if (fixture.IsSensor() && !GlobalSettings().queriesHitTriggers) {
        return false;
    }
    // A mask of -1 becomes all ones and lets every layer through; layer 3 needs bit value 8.
    return (static_cast<std::uint32_t>(layerMask) & (1u << collider->_object->layer())) != 0;
}

bool World::Contains(const b2Fixture& fixture, b2Vec2 point) {
    const b2Shape* shape = fixture.GetShape();
    const b2Transform& xf = fixture.GetBody()->GetTransform();
    if (shape->GetType() == b2Shape::e_circle) {
        const auto* circle = static_cast<const b2CircleShape*>(shape);
        b2Vec2 center = b2Mul(xf, circle->m_p);
        return b2DistanceSquared(center, point) <= circle->m_radius * circle->m_radius;
    }
    if (shape->TestPoint(xf, point)) {
        return true;
    }
    // Anything but a circle is taken to be a polygon, so colliders must build no other kind of
    // shape.
    const auto* polygon = static_cast<const b2PolygonShape*>(shape);
    // What the radius has beyond Box2D's usual skin is the rounded edge. With a skin of 0.01 and a
    // radius of 0.06 the edge is 0.05, so a point 0.04 outside the core polygon is contained and
    // one 0.06 away is not.
    float edgeRadius = polygon->m_radius - b2_polygonRadius;
    if (edgeRadius <= 0.0f) {
        return false;
    }
    b2DistanceInput input;
    input.proxyA.Set(shape, 0);
    input.proxyB.Set(&point, 1, 0.0f);
    input.transformA = xf;
    input.transformB.SetIdentity();
    // The distance is wanted to the bare core; the edge radius is compared by hand below.
    input.useRadii = false;
    b2SimplexCache cache;
    // An unset count would make b2Distance start from garbage in the cache.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance <= edgeRadius;
}

void World::SortHits(std::size_t from) {
    // Insertion sort: stable, in place, and the lists are short.
    for (std::size_t i = from + 1; i < _hits.size(); ++i) {
        Hit hit = _hits[i];
        std::size_t j = i;
        // Strictly greater, so equal orders keep the sequence in which they were found. Entries
        // before from are not touched.
        while (j > from && _hits[j - 1].order > hit.order) {
            _hits[j] = _hits[j - 1];
            --j;
        }
        _hits[j] = hit;
    }
}

std::span<const Hit> World::QueryPoint(Vector2 point, int layerMask) {
    SyncTransforms();
    _hits.clear();
    if (!Finite(point)) {
        return _hits;
    }
    struct Callback final : b2QueryCallback {
        World& world;
        b2Vec2 point;
        int layerMask;
        Callback(World& w, b2Vec2 p, int m) : world(w), point(p), layerMask(m) {}
        bool ReportFixture(b2Fixture* fixture) override {
            if (world.Accepts(*fixture, layerMask) && Contains(*fixture, point)) {
                Collider2D* collider = ColliderOf(*fixture);
                world._hits.push_back(
                    {collider, collider->_object->transform().position().z, 0.0f, point, {0, 0}});
            }
            return true;
        }
    } callback(*this, ToB2(point), layerMask);
    b2AABB box;
    box.lowerBound = callback.point - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = callback.point + b2Vec2(b2_epsilon, b2_epsilon);
    // The tree works with enlarged boxes and only proposes candidates; Contains decides in the
    // callback.
    _world.QueryAABB(&callback, box);
    SortHits(0);
    return _hits;
}

std::span<const Hit> World::QueryCircle(Vector2 center, float radius, int layerMask) {
    SyncTransforms();
    _hits.clear();
    // The negated comparison turns away NaN as well as negative radii. Zero is allowed.
    if (!(radius >= 0.0f) || !Finite(radius) || !Finite(center)) {
        return _hits;
    }
    struct Callback final : b2QueryCallback {
        World& world;
        b2CircleShape circle;
        int layerMask;
        b2Transform identity;
        Callback(World& w, int m) : world(w), layerMask(m) { identity.SetIdentity(); }
        bool ReportFixture(b2Fixture* fixture) override {
            // Unlike Contains, b2TestOverlap counts a polygon's thin skin too, so a circle just
            // short of a box's outline can match.
            if (world.Accepts(*fixture, layerMask) &&
                b2TestOverlap(&circle, 0, fixture->GetShape(), 0, identity,
                              fixture->GetBody()->GetTransform())) {
                Collider2D* collider = ColliderOf(*fixture);
                world._hits.push_back(
                    {collider, collider->_object->transform().position().z, 0.0f, circle.m_p, {0, 0}});
            }
            return true;
        }
    } callback(*this, layerMask);
    callback.circle.m_p = ToB2(center);
    callback.circle.m_radius = radius;
    b2AABB box;
    box.lowerBound = callback.circle.m_p - b2Vec2(radius, radius);
    box.upperBound = callback.circle.m_p + b2Vec2(radius, radius);
    _world.QueryAABB(&callback, box);
    SortHits(0);
    return _hits;
}

std::span<const Hit> World::QueryRay(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    float length = direction.magnitude();
    // A ray without direction or length becomes a point query with every order at 0. A NaN
    // distance also ends here.
    if (length < Vector2::kEpsilon || !(distance > 0.0f)) {
        QueryPoint(origin, layerMask);
        for (Hit& hit : _hits) {
            hit.order = 0.0f;
        }
        return _hits;
    }
    if (!Finite(length) || !Finite(origin)) {
        // Box2D's ray cast asserts on such a segment.
        _hits.clear();
        return _hits;
    }
    b2Vec2 unit = (1.0f / length) * ToB2(direction);
    // Colliders the ray starts in are hit first, at the origin, facing back along the ray.
    QueryPoint(origin, layerMask);
    for (Hit& hit : _hits) {
        hit.order = 0.0f;
        hit.normal = -unit;
    }
    // Hits before this index stay in front, in z order. QueryPoint has also synced the transforms
    // for the cast below.
    std::size_t inside = _hits.size();

    struct Callback final : b2RayCastCallback {
        World& world;
        int layerMask;
        std::size_t inside;
        Callback(World& w, int m, std::size_t n) : world(w), layerMask(m), inside(n) {}
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            if (!world.Accepts(*fixture, layerMask)) {
                // -1 skips the fixture; 1 goes on without shortening the ray, so all hits are
                // gathered, in no particular order.
                return -1.0f;
            }
            Collider2D* collider = ColliderOf(*fixture);
            // The origin can lie in a box's rounded edge, which Contains counts but Box2D's ray
            // cast does not, so the same box could be reported again at its core.
            for (std::size_t i = 0; i < inside; ++i) {
                if (world._hits[i].collider == collider) {
                    return 1.0f;
                }
            }
            world._hits.push_back({collider, fraction, fraction, point, normal});
            return 1.0f;
        }
    } callback(*this, layerMask, inside);
    float reach = std::min(distance, kLongestRay);
    b2Vec2 start = ToB2(origin);
    _world.RayCast(&callback, start, start + reach * unit);
    SortHits(inside);
    // Fractions of the cast segment; distances along the ray.
    for (std::size_t i = inside; i < _hits.size(); ++i) {
        // With a reach of 20, a fraction of 0.25 becomes 5. The fraction field stays relative to
        // the cast segment.
        _hits[i].order *= reach;
    }
    return _hits;
}

} // namespace Platform::PhysicsDetail
