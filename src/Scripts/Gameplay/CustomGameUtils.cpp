/*
 * Finds which plates or front blockers of one board lie around a world point, and tells when a
 * collider has left the screen. Both public queries run the same template, which fills a shared
 * collider buffer from physics, climbs from each collider to its element and keeps those that
 * belong to the given board.
 */
#include "Scripts/Gameplay/CustomGameUtils.h"

#include "Platform/Physics/Physics2D.h"
#include "Scripts/Gameplay/FrontBlockerBase.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"

#include <span>

namespace ZiBPlatform::Gameplay {

std::array<std::shared_ptr<Platform::Collider2D>, CustomGameUtils::OverlapBufferSize>
    CustomGameUtils::OverlapColliders;

bool CustomGameUtils::IsColliderOutsideScreen(const Platform::Collider2D& collider,
                                              Platform::Rect screenRect) {
    // Bounds hold a centre and half sizes, the rectangle a corner and full sizes: centre 5 with
    // extent 1 becomes a start of 4 and a width of 2.
    auto bounds = collider.bounds();
    Platform::Rect box(bounds.center.x - bounds.extents.x, bounds.center.y - bounds.extents.y,
                       2 * bounds.extents.x, 2 * bounds.extents.y);
    return !box.Overlaps(screenRect);
}

template <class T>
std::vector<std::shared_ptr<T>> CustomGameUtils::Overlapping(const Gameboard& board, Platform::Vector2 point,
                                                             float scale, bool blockers) {
    std::vector<std::shared_ptr<T>> found;
    auto config = ZibGameplayLocalConfiguration::Instance();
    if (!config) {
        return found;
    }
    const float radius = config->RealGameboardHolePhysicsPieceDetectRadius() * scale;
    // The layer mask narrows the hits before the component lookup, so it has to match the T the
    // caller asks for.
    const int mask = blockers ? config->PhysicsPieceBlockersLayerMask : config->PhysicsPieceLayerMask;
    const int hits =
        Platform::Physics2D::OverlapCircleNonAlloc(point, radius, std::span(OverlapColliders), mask);
    for (int i = 0; i < hits; ++i) {
        auto& hit = OverlapColliders[static_cast<std::size_t>(i)];
        if (hit) {
            // The collider may sit on a child of the element, so the search goes up through its
            // parents.
            auto element = hit->GetComponentInParent<T>(true);
            // Physics knows nothing of boards: an element under another board can be hit as well
            // and is dropped here.
            if (element && element->template GetComponentInParent<Gameboard>(true).get() == &board) {
                found.push_back(std::move(element));
            }
        }
        // The buffer keeps no collider alive between queries.
        hit.reset();
    }
    return found;
}

std::vector<std::shared_ptr<PhysicsPiece>>
CustomGameUtils::GetOverlappingPhysicsPieces(const Gameboard& board, Platform::Vector2 point, float scale) {
    return Overlapping<PhysicsPiece>(board, point, scale, false);
}

std::vector<std::shared_ptr<FrontBlockerBase>>
CustomGameUtils::GetOverlappingPhysicsPieceBlockers(const Gameboard& board, Platform::Vector2 point,
                                                    float scale) {
    return Overlapping<FrontBlockerBase>(board, point, scale, true);
}

} // namespace ZiBPlatform::Gameplay
