#include "Platform/Physics/CircleCollider2D.h"

namespace Platform {

void CircleCollider2D::SetRadius(float value) {
    _radius = value;
    OutlineChanged();
}

Collider2D::Outline CircleCollider2D::Describe() const {
    Outline outline;
    outline.kind = Outline::Kind::Circle;
    outline.radius = _radius;
    return outline;
}

} // namespace Platform
