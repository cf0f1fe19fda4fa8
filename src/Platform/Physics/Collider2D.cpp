/*
 * Turns a collider component into a Box2D fixture and keeps it in step with the object's
 * transform. On enable, Build hangs the fixture on the nearest live RigidBody2D up the hierarchy,
 * or on a static body of its own when there is none. Describe supplies the unscaled outline, and
 * Build bakes scale and offset into the shape. SyncFromTransform compares stamps remembered at
 * build time, then moves the static body or rebuilds; the queries call it first so that they
 * answer for the current pose.
 */
#include "Platform/Physics/Collider2D.h"

#include "Platform/Console/Console.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/RigidBody2D.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Platform {

using PhysicsDetail::FromB2;
using PhysicsDetail::ToB2;

namespace {

constexpr float kFriction = 0.4f;

} // namespace

// Copies the settings only; the fixture, body and world registration stay with the original, and
// the copy gets its own through Awake and OnEnable.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), _isTrigger(other._isTrigger), _offset(other._offset) {}

Collider2D::~Collider2D() {
    // Normally gone in OnDisable; this covers a component freed without its hooks.
    if (_registered) {
        _world->Forget(*this);
        Teardown();
        _world->Remove(*this);
        _registered = false;
    }
}

void Collider2D::Awake() {
    Scene* scene = gameObject().scene();
    if (!scene) {
        throw InvalidOperationException("A collider needs its object in a scene.");
    }
    _world = PhysicsDetail::World::Acquire(*scene);
    _object = &gameObject();
}

void Collider2D::OnEnable() {
    // Set before Build, which returns at once for an unregistered collider.
    _registered = true;
    _layer = _object->layer();
    _world->Add(*this);
    Build();
}

void Collider2D::OnDisable() {
    _world->Forget(*this);
    Teardown();
    _world->Remove(*this);
    _registered = false;
}

void Collider2D::OnDestroy() {
    _world.reset();
}

void Collider2D::SetIsTrigger(bool value) {
    _isTrigger = value;
    if (_fixture) {
        _fixture->SetSensor(value);
    }
}

void Collider2D::SetOffset(Vector2 value) {
    _offset = value;
    OutlineChanged();
}

// While the collider is disabled nothing needs rebuilding: the next OnEnable builds from the
// values held then.
void Collider2D::OutlineChanged() {
    if (_registered) {
        Rebuild();
    }
}

std::shared_ptr<RigidBody2D> Collider2D::attachedRigidbody() const {
    if (!_attached) {
        return nullptr;
    }
    return std::static_pointer_cast<RigidBody2D>(_attached->SharedFromThis());
}

// Starts at the collider's own object and walks up, so the nearest body wins; one that is not in
// the world is passed over.
RigidBody2D* Collider2D::FindBody() const {
    for (Transform* t = &_object->transform(); t; t = t->parent()) {
        auto body = t->gameObject().GetComponent<RigidBody2D>();
        if (body && body->InWorld()) {
            return body.get();
        }
    }
    return nullptr;
}

// The fixture goes before the static body, because Box2D frees a body's fixtures with it and
// _fixture would dangle. The rigid body's mass is refreshed last, once the fixture no longer
// counts.
void Collider2D::Teardown() {
    if (_fixture) {
        _fixture->GetBody()->DestroyFixture(_fixture);
        _fixture = nullptr;
    }
    if (RigidBody2D* body = _attached) {
        _attached = nullptr;
        body->Detach(*this);
        body->RefreshMass();
    }
    if (_ownBody) {
        _world->box2d().DestroyBody(_ownBody);
        _ownBody = nullptr;
    }
}

void Collider2D::Build() {
    // Any of these being set means a build already stands; a second one would leak a fixture or
    // body.
    if (!_registered || _fixture || _attached || _ownBody) {
        return;
    }
    Transform& own = _object->transform();
    RigidBody2D* body = FindBody();
    b2Body* host;
    const Transform* hostTransform;
    if (body) {
        host = body->_body;
        hostTransform = body->_ownTransform;
        _attached = body;
        body->Attach(*this);
        bool reached = false;
        // Covers only the transforms between the collider and its body, so moving the body itself
        // does not force a rebuild.
        _seenStamp = PhysicsDetail::StampBelow(own, *hostTransform, reached);
    } else {
        Vector3 position = own.position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {position.x, position.y};
        def.angle = PhysicsDetail::ZAngle(own.rotation());
        // Recorded before the check, so a refused pose is not tried and logged again until the
        // transform changes.
        _seenStamp = PhysicsDetail::ChainStamp(own);
        if (!PhysicsDetail::Finite(def.position) || !PhysicsDetail::Finite(def.angle)) {
            RefuseNonFinite();
            return;
        }
        _ownBody = _world->box2d().CreateBody(&def);
        host = _ownBody;
        hostTransform = &own;
        _seenStamp = PhysicsDetail::ChainStamp(own);
    }
    Vector2 scale = PhysicsDetail::LossyScale2D(own);
    _seenScale = scale;

    // The outline in the host body's frame, from the transforms (the body follows its transform).
    Vector3 hostPosition = hostTransform->position();
    float hostAngle = PhysicsDetail::ZAngle(hostTransform->rotation());
    b2Rot toHost(-hostAngle);
    // Takes a point from the collider's space to world space, then into the host's frame. With the
    // host at (5, 0) turned by 90 degrees, world (5, 2) is (0, 2) away and becomes (2, 0).
    auto inHost = [&](Vector2 local) {
        Vector3 world = own.TransformPoint(Vector3(local.x, local.y, 0.0f));
        return b2Mul(toHost, b2Vec2(world.x - hostPosition.x, world.y - hostPosition.y));
    };
    float uniform = std::max(std::fabs(scale.x), std::fabs(scale.y));
    Outline outline = Describe();
    b2PolygonShape box;
    b2CircleShape circle;
    b2Shape* shape = nullptr;
    if (outline.kind == Outline::Kind::Box) {
        // Absolute values keep a mirrored scale valid: size (2, 1) under scale (-3, 2) gives half
        // sizes 3 and 1, and an edge radius of 0.1 grows by the larger factor to 0.3.
        float hx = std::fabs(outline.size.x * scale.x) * 0.5f;
        float hy = std::fabs(outline.size.y * scale.y) * 0.5f;
        if (hx >= PhysicsDetail::kMinExtent && hy >= PhysicsDetail::kMinExtent && std::isfinite(hx) &&
            std::isfinite(hy)) {
            float angle = PhysicsDetail::ZAngle(own.rotation()) - hostAngle;
            b2Vec2 center = inHost(_offset);
            const float radius = b2_polygonRadius + std::max(0.0f, outline.edgeRadius) * uniform;
            if (!PhysicsDetail::Finite(center) || !PhysicsDetail::Finite(angle) ||
                !PhysicsDetail::Finite(radius)) {
                RefuseNonFinite();
            } else {
                box.SetAsBox(hx, hy, center, angle);
                box.m_radius = radius;
                shape = &box;
            }
        }
    } else {
        float radius = std::fabs(outline.radius) * uniform;
        if (radius >= PhysicsDetail::kMinExtent && std::isfinite(radius)) {
            circle.m_p = inHost(_offset);
            circle.m_radius = radius;
            if (PhysicsDetail::Finite(circle.m_p)) {
                shape = &circle;
            } else {
                RefuseNonFinite();
            }
        }
    }
    // An outline that is too small leaves the fixture null, but the attachment or static body
    // stays, so later syncs still notice changes. CreateFixture clones the shape, which is why
    // locals are enough.
    if (shape) {
        b2FixtureDef def;
        def.shape = shape;
        def.density = 1.0f;
        def.friction = kFriction;
        def.restitution = 0.0f;
        def.isSensor = _isTrigger;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
        _fixture = host->CreateFixture(&def);
    }
    if (body) {
        body->RefreshMass();
    }
}

void Collider2D::RefuseNonFinite() const {
    Console::LogError("Collider2D on " + _object->name() +
                          ": its pose is not finite, so it takes no part in the "
                          "physics until it has one.",
                      this);
}

void Collider2D::SyncFromTransform() {
    if (!_registered) {
        return;
    }
    Transform& own = _object->transform();
    if (_attached) {
        const Transform& hostTransform = *_attached->_ownTransform;
        // A collider on the body's own object has no transforms in between to compare.
        if (&own != &hostTransform) {
            bool reached = false;
            std::uint64_t stamp = PhysicsDetail::StampBelow(own, hostTransform, reached);
            // Not reaching the host means the collider was moved out from under its body, so a new
            // host must be found.
            if (!reached || stamp != _seenStamp) {
                Rebuild();
            }
        }
    } else if (_ownBody) {
        std::uint64_t stamp = PhysicsDetail::ChainStamp(own);
        if (stamp != _seenStamp) {
            Vector2 scale = PhysicsDetail::LossyScale2D(own);
            Vector3 position = own.position();
            const b2Vec2 at{position.x, position.y};
            const float angle = PhysicsDetail::ZAngle(own.rotation());
            // A plain move or turn keeps the fixture and only places the static body. A new scale
            // changes the baked shape, a body found above means changing host, and a non-finite
            // pose must be refused by Build.
            if (scale.x != _seenScale.x || scale.y != _seenScale.y || FindBody() ||
                !PhysicsDetail::Finite(at) || !PhysicsDetail::Finite(angle)) {
                Rebuild();
            } else {
                _ownBody->SetTransform(at, angle);
                _seenStamp = stamp;
            }
        }
    } else if (PhysicsDetail::ChainStamp(own) != _seenStamp) {
        // Refused for a non-finite pose: tried again once the transform moves.
        Rebuild();
    }
    int layer = _object->layer();
    if (layer != _layer) {
        _layer = layer;
        if (_fixture) {
            // Makes Box2D run its contact filter again for existing contacts, which would
            // otherwise keep the decision made for the old layer.
            _fixture->Refilter();
        }
    }
}

// Syncs the rigid body before the collider, then measures the fixture in world space; without a
// fixture the result is a default Bounds.
Bounds Collider2D::bounds() const {
    auto* self = const_cast<Collider2D*>(this);
    if (_attached) {
        _attached->SyncFromTransform();
    }
    self->SyncFromTransform();
    if (!_fixture) {
        return {};
    }
    const b2Transform& xf = _fixture->GetBody()->GetTransform();
    const b2Shape* shape = _fixture->GetShape();
    b2Vec2 lower;
    b2Vec2 upper;
    if (shape->GetType() == b2Shape::e_circle) {
        const auto* circle = static_cast<const b2CircleShape*>(shape);
        b2Vec2 center = b2Mul(xf, circle->m_p);
        b2Vec2 reach(circle->m_radius, circle->m_radius);
        lower = center - reach;
        upper = center + reach;
    } else {
        const auto* polygon = static_cast<const b2PolygonShape*>(shape);
        // The box may be turned, so its corners are transformed one by one and the extremes kept.
        lower = upper = b2Mul(xf, polygon->m_vertices[0]);
        for (int i = 1; i < polygon->m_count; ++i) {
            b2Vec2 v = b2Mul(xf, polygon->m_vertices[i]);
            lower = b2Min(lower, v);
            upper = b2Max(upper, v);
        }
        // Removes the skin Box2D adds to polygons, leaving just the scaled edge radius that Build
        // put on top.
        float edge = polygon->m_radius - b2_polygonRadius;
        lower -= b2Vec2(edge, edge);
        upper += b2Vec2(edge, edge);
    }
    float z = _object->transform().position().z;
    Vector3 center{(lower.x + upper.x) * 0.5f, (lower.y + upper.y) * 0.5f, z};
    // Bounds takes the full size and halves it itself: corners (1, 2) and (3, 6) give centre (2,
    // 4) and size (2, 4). The box is flat in z.
    Vector3 size{upper.x - lower.x, upper.y - lower.y, 0.0f};
    return {center, size};
}

// Needs a fixture on an enabled body; the const_cast is there because syncing may rebuild the
// shape.
bool Collider2D::OverlapPoint(Vector2 point) const {
    auto* self = const_cast<Collider2D*>(this);
    if (_attached) {
        _attached->SyncFromTransform();
    }
    self->SyncFromTransform();
    return _fixture && _fixture->GetBody()->IsEnabled() &&
           PhysicsDetail::World::Contains(*_fixture, ToB2(point));
}

} // namespace Platform
