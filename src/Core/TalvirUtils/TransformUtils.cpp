/*
 * Edits single coordinates of a transform's vectors and derives paths, bounds and sort keys from
 * its place in the hierarchy. The per-axis functions share one route: read the whole vector,
 * change one component of a copy through With or Shifted, then write the whole vector back. The
 * remaining functions walk up the parent chain or over the children and renderers below. Nothing
 * is kept between calls, so each result reflects the scene at that moment.
 */
#include "Core/TalvirUtils/TransformUtils.h"

#include "Platform/Render/Renderer.h"
#include "Platform/Scene/SceneObject.h"

#include <algorithm>
#include <fmt/format.h>
#include <vector>

namespace VIDazedize::Utils {

namespace {

enum class Axis { X, Y, Z };

// The vector arrives by value, so the caller's own copy stays as it was: (1, 2, 3) with Axis::Y
// and 9 returns (1, 9, 3).
Platform::Vector3 With(Platform::Vector3 vector, Axis axis, float value) {
    switch (axis) {
    case Axis::X:
        vector.x = value;
        break;
    case Axis::Y:
        vector.y = value;
        break;
    case Axis::Z:
        vector.z = value;
        break;
    }
    return vector;
}

// Adds to the component where With replaces it: (1, 2, 3) with Axis::Z and -1 returns (1, 2, 2).
Platform::Vector3 Shifted(Platform::Vector3 vector, Axis axis, float offset) {
    switch (axis) {
    case Axis::X:
        vector.x += offset;
        break;
    case Axis::Y:
        vector.y += offset;
        break;
    case Axis::Z:
        vector.z += offset;
        break;
    }
    return vector;
}

} // namespace

void TransformUtils::SetPositionX(Platform::Transform& t, float x) {
    t.SetPosition(With(t.position(), Axis::X, x));
}
void TransformUtils::SetPositionY(Platform::Transform& t, float y) {
    t.SetPosition(With(t.position(), Axis::Y, y));
}
void TransformUtils::SetPositionZ(Platform::Transform& t, float z) {
    t.SetPosition(With(t.position(), Axis::Z, z));
}
void TransformUtils::SetLocalPositionX(Platform::Transform& t, float x) {
    t.SetLocalPosition(With(t.localPosition(), Axis::X, x));
}
void TransformUtils::SetLocalPositionY(Platform::Transform& t, float y) {
    t.SetLocalPosition(With(t.localPosition(), Axis::Y, y));
}
void TransformUtils::SetLocalPositionZ(Platform::Transform& t, float z) {
    t.SetLocalPosition(With(t.localPosition(), Axis::Z, z));
}
void TransformUtils::SetLocalScaleX(Platform::Transform& t, float x) {
    t.SetLocalScale(With(t.localScale(), Axis::X, x));
}
void TransformUtils::SetLocalScaleY(Platform::Transform& t, float y) {
    t.SetLocalScale(With(t.localScale(), Axis::Y, y));
}
void TransformUtils::SetLocalScaleZ(Platform::Transform& t, float z) {
    t.SetLocalScale(With(t.localScale(), Axis::Z, z));
}
void TransformUtils::ShiftPositionX(Platform::Transform& t, float offset) {
    t.SetPosition(Shifted(t.position(), Axis::X, offset));
}
void TransformUtils::ShiftPositionY(Platform::Transform& t, float offset) {
    t.SetPosition(Shifted(t.position(), Axis::Y, offset));
}
void TransformUtils::ShiftPositionZ(Platform::Transform& t, float offset) {
    t.SetPosition(Shifted(t.position(), Axis::Z, offset));
}
void TransformUtils::SetEulerAngleX(Platform::Transform& t, float angle) {
    t.SetEulerAngles(With(t.eulerAngles(), Axis::X, angle));
}
void TransformUtils::SetEulerAngleY(Platform::Transform& t, float angle) {
    t.SetEulerAngles(With(t.eulerAngles(), Axis::Y, angle));
}
void TransformUtils::SetEulerAngleZ(Platform::Transform& t, float angle) {
    t.SetEulerAngles(With(t.eulerAngles(), Axis::Z, angle));
}
void TransformUtils::SetLocalEulerAngleX(Platform::Transform& t, float angle) {
    t.SetLocalEulerAngles(With(t.localEulerAngles(), Axis::X, angle));
}
void TransformUtils::SetLocalEulerAngleY(Platform::Transform& t, float angle) {
    t.SetLocalEulerAngles(With(t.localEulerAngles(), Axis::Y, angle));
}
void TransformUtils::SetLocalEulerAngleZ(Platform::Transform& t, float angle) {
    t.SetLocalEulerAngles(With(t.localEulerAngles(), Axis::Z, angle));
}
// The sum is passed on without wrapping it into one turn: an angle read as 350 and shifted by 20
// is written as 370.
void TransformUtils::ShiftEulerAngleX(Platform::Transform& t, float offset) {
    t.SetEulerAngles(Shifted(t.eulerAngles(), Axis::X, offset));
}
void TransformUtils::ShiftEulerAngleY(Platform::Transform& t, float offset) {
    t.SetEulerAngles(Shifted(t.eulerAngles(), Axis::Y, offset));
}
void TransformUtils::ShiftEulerAngleZ(Platform::Transform& t, float offset) {
    t.SetEulerAngles(Shifted(t.eulerAngles(), Axis::Z, offset));
}
void TransformUtils::ShiftLocalEulerAngleX(Platform::Transform& t, float offset) {
    t.SetLocalEulerAngles(Shifted(t.localEulerAngles(), Axis::X, offset));
}
void TransformUtils::ShiftLocalEulerAngleY(Platform::Transform& t, float offset) {
    t.SetLocalEulerAngles(Shifted(t.localEulerAngles(), Axis::Y, offset));
}
void TransformUtils::ShiftLocalEulerAngleZ(Platform::Transform& t, float offset) {
    t.SetLocalEulerAngles(Shifted(t.localEulerAngles(), Axis::Z, offset));
}

// Climbs from the transform to its root and puts each name in front of what is already there, so
// the root ends up first: "/Icon", then "/Panel/Icon", then "/Root/Panel/Icon".
std::string TransformUtils::FullPath(const Platform::Transform& transform) {
    std::string path;
    for (const Platform::Transform* level = &transform; level; level = level->parent()) {
        path = "/" + level->gameObject().name() + path;
    }
    return path;
}

Platform::Bounds TransformUtils::GetBoundsWithChildren(const Platform::Transform& transform) {
    auto renderers = transform.gameObject().GetComponentsInChildren<Platform::Renderer>(false);
    if (renderers.empty()) {
        return {};
    }
    // The corners start from a real box, not from zero, because a zero start would stretch the
    // result to the world origin even when every renderer is far from it.
    auto first = renderers.front()->bounds();
    Platform::Vector3 low = first.min();
    Platform::Vector3 high = first.max();
    for (std::size_t i = 1; i < renderers.size(); ++i) {
        if (!renderers[i]->enabled()) {
            continue;
        }
        auto box = renderers[i]->bounds();
        auto lo = box.min();
        auto hi = box.max();
        low = Platform::Vector3(std::min(low.x, lo.x), std::min(low.y, lo.y), std::min(low.z, lo.z));
        high = Platform::Vector3(std::max(high.x, hi.x), std::max(high.y, hi.y), std::max(high.z, hi.z));
    }
    // The corners are turned into a centre and a full size: low (0, 0, 0) and high (4, 2, 0) give
    // centre (2, 1, 0) and size (4, 2, 0).
    return Platform::Bounds((low + high) * 0.5f, high - low);
}

void TransformUtils::ResetLocalPositionAndShiftChildren(Platform::Transform& transform) {
    auto local = transform.localPosition();
    // Local z plays no part in this test because the move keeps it.
    if (local.x == 0.0f && local.y == 0.0f) {
        return;
    }
    // World positions must be recorded before the parent moves, since moving it carries the
    // children along and their old places could no longer be read.
    std::vector<std::pair<Platform::Transform*, Platform::Vector3>> children;
    children.reserve(transform.childCount());
    for (std::size_t i = 0; i < transform.childCount(); ++i) {
        auto* child = transform.GetChild(i);
        children.emplace_back(child, child->position());
    }
    transform.SetLocalPosition(Platform::Vector3(0.0f, 0.0f, local.z));
    // Only positions are written back; the children's rotation and scale are not touched, and
    // deeper descendants follow their own parents.
    for (auto& [child, world] : children) {
        child->SetPosition(world);
    }
}

// Sibling indexes 0, 2 and 11 from the root down give "000000020011". A parent's key is a prefix
// of its descendants' keys, so the parent sorts ahead of them.
std::string TransformUtils::CalculateHierarchyIndex(const Platform::Transform& transform) {
    std::string key;
    for (const Platform::Transform* level = &transform; level; level = level->parent()) {
        // Without the zero padding, index 10 would sort before index 2 as text.
        key = fmt::format("{:04}", level->GetSiblingIndex()) + key;
    }
    return key;
}

} // namespace VIDazedize::Utils
