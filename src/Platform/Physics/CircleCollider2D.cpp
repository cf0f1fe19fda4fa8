#include "Platform/Physics/CircleCollider2D.h"

namespace Platform {

void CircleCollider2D::SetRadius(float value) {
    // The board resizes every tap area after each move; an unchanged one keeps its shape.
    if (value == _radius) {
        return;
    }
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
