#include "Platform/Physics/BoxCollider2D.h"

namespace Platform {

void BoxCollider2D::SetSize(Vector2 value) {
    _size = value;
    OutlineChanged();
}

void BoxCollider2D::SetEdgeRadius(float value) {
    _edgeRadius = value;
    OutlineChanged();
}

Collider2D::Outline BoxCollider2D::Describe() const {
    Outline outline;
    outline.kind = Outline::Kind::Box;
    outline.size = _size;
    outline.edgeRadius = _edgeRadius;
    return outline;
}

} // namespace Platform
