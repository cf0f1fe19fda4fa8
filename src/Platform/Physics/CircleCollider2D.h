#pragma once

#include "Platform/Physics/Collider2D.h"
#include "Platform/Scene/Cloneable.h"

namespace Platform {

// A circle collider: `radius` (0.5 by default) about `offset`, scaled by the larger of the object's world
// scale x and y. A radius too small to build leaves the collider without a shape (nothing hits it) until
// it grows. Ownership and threads as Collider2D.
class CircleCollider2D final : public Cloneable<CircleCollider2D, Collider2D> {
public:
    float radius() const noexcept { return _radius; }
    void SetRadius(float value);

protected:
    Outline Describe() const override;

private:
    float _radius = 0.5f;
};

} // namespace Platform
