#pragma once

#include "Platform/Runtime/Quaternion.h"
#include "Platform/Runtime/Vector3.h"

namespace Platform {
class Transform;
}

namespace ZiBPlatform::Gameplay {

// The local position and rotation of a transform, kept by value so an undo can put a plate back.
struct LocalTransform {
    Platform::Vector3 LocalPosition;
    Platform::Quaternion LocalRotation;

    explicit LocalTransform(const Platform::Transform& transform);
    LocalTransform(float positionX, float positionY, float positionZ, float rotationX, float rotationY,
                   float rotationZ, float rotationW);

    // Writes both back as the transform's local position and local rotation.
    void Apply(Platform::Transform& transform) const;
};

} // namespace ZiBPlatform::Gameplay
