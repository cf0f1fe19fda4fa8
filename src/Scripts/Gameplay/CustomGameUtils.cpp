#include "Scripts/Gameplay/CustomGameUtils.h"

namespace ZiBPlatform::Gameplay {

bool CustomGameUtils::IsColliderOutsideScreen(const Platform::Collider2D& collider,
                                              Platform::Rect screenRect) {
    auto bounds = collider.bounds();
    Platform::Rect box(bounds.center.x - bounds.extents.x, bounds.center.y - bounds.extents.y,
                       2 * bounds.extents.x, 2 * bounds.extents.y);
    return !box.Overlaps(screenRect);
}

} // namespace ZiBPlatform::Gameplay
