/*
 * Captures a transform's position and rotation relative to its parent, or takes them as plain
 * numbers, so they can be put back later. Scale is not part of it.
 */
#include "Scripts/Gameplay/LocalTransform.h"

#include "Platform/Scene/Transform.h"

namespace ZiBPlatform::Gameplay {

LocalTransform::LocalTransform(const Platform::Transform& transform)
    : LocalPosition(transform.localPosition()), LocalRotation(transform.localRotation()) {}

LocalTransform::LocalTransform(float positionX, float positionY, float positionZ, float rotationX,
                               float rotationY, float rotationZ, float rotationW)
    : LocalPosition{positionX, positionY, positionZ}, LocalRotation{rotationX, rotationY, rotationZ,
                                                                    rotationW} {}

// The values are local, so under a different parent they give a different place in the world.
void LocalTransform::Apply(Platform::Transform& transform) const {
    transform.SetLocalPosition(LocalPosition);
    transform.SetLocalRotation(LocalRotation);
}

} // namespace ZiBPlatform::Gameplay
