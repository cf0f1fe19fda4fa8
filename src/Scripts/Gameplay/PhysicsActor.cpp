/*
 * Wraps a 2D body and its collider for board elements that physics moves. Awake looks both up, and
 * the other methods accept an actor without a body: queries answer false and pushes do nothing.
 * Both pushes go through IsSimulated first.
 */
#include "Scripts/Gameplay/PhysicsActor.h"

#include "Platform/Runtime/RandomSource.h"
#include "Platform/Scene/SceneObject.h"

namespace ZiBPlatform {

void PhysicsActor::Awake() {
    FadeableSpriteSceneObject::Awake();
    _rigidbody = GetComponent<Platform::RigidBody2D>();
    Collider = GetComponentInChildren<Platform::Collider2D>(true);
}

bool PhysicsActor::IsSimulated() const {
    return _rigidbody && _rigidbody->simulated();
}

void PhysicsActor::SetIsSimulated(bool value) {
    if (_rigidbody) {
        _rigidbody->SetSimulated(value);
    }
}

bool PhysicsActor::IsStatic() const {
    return _rigidbody && _rigidbody->bodyType() == Platform::RigidbodyType2D::Static;
}

void PhysicsActor::ApplyWindForce(Platform::Vector2 windDirection, float windForce) {
    // False also covers a missing body, so _rigidbody is not null past this check.
    if (!IsSimulated()) {
        return;
    }
    _rigidbody->AddForce(windDirection * windForce, Platform::ForceMode2D::Force);
}

void PhysicsActor::ApplyEarthQuakeForce(float forceMagnitude) {
    if (!IsSimulated()) {
        return;
    }
    // A uniform point inside the unit circle, then its direction.
    auto& random = *Platform::RandomSource::Current();
    Platform::Vector2 point;
    // Points outside the circle are drawn again, for example (0.9, 0.9) with a squared length of
    // 1.62. Normalising points of the whole square would favour the diagonals.
    do {
        point = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    } while (point.sqrMagnitude() > 1.0f);
    _rigidbody->AddForce(point.normalized() * forceMagnitude, Platform::ForceMode2D::Impulse);
}

void PhysicsActor::DisableThis() {
    gameObject().SetActive(false);
    SetIsSimulated(false);
}

} // namespace ZiBPlatform
