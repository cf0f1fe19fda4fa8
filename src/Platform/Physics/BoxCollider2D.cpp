/*
 * Holds a box's size and edge radius and hands them to Collider2D as an Outline; setting the value
 * already held returns early, so the shape is not rebuilt.
 */
#include "Platform/Physics/BoxCollider2D.h"

namespace Platform {

void BoxCollider2D::SetSize(Vector2 value) {
    if (value.x == _size.x && value.y == _size.y) {
        return;
    }
    _size = value;
    OutlineChanged();
}

void BoxCollider2D::SetEdgeRadius(float value) {
    if (value == _edgeRadius) {
        return;
    }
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
