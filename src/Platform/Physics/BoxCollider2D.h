#pragma once

#include "Platform/Physics/Collider2D.h"
#include "Platform/Scene/Cloneable.h"

namespace Platform {

// A box collider: `size` (1 x 1 by default) centred on `offset`, its outline rounded outwards by
// `edgeRadius`. Scaled by the object's world scale; the edge radius by the larger of its x and y.
// Ownership and threads as Collider2D.
class BoxCollider2D final : public Cloneable<BoxCollider2D, Collider2D> {
public:
    Vector2 size() const noexcept { return _size; }
    void SetSize(Vector2 value);
    float edgeRadius() const noexcept { return _edgeRadius; }
    void SetEdgeRadius(float value);

protected:
    Outline Describe() const override;

private:
    Vector2 _size = Vector2::one();
    float _edgeRadius = 0.0f;
};

} // namespace Platform
