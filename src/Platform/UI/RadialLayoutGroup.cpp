/*
 * Spreads the children that take part in layout over an arc around this object's centre. Both
 * layout passes run the same calculation, which collects the eligible rectangles first, because
 * the angle step depends on how many there are.
 */
#include "Platform/UI/RadialLayoutGroup.h"

#include "Platform/Runtime/Mathf.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

#include <cmath>
#include <memory>
#include <vector>

namespace Platform::UI {

void RadialLayoutGroup::CalculateRadial() {
    Transform& self = transform();
    std::vector<std::shared_ptr<RectTransform>> children;
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        SceneObject& child = self.GetChild(i)->gameObject();
        if (child.IsDestroyed() || (_onlyLayoutVisible && !child.activeSelf())) {
            continue;
        }
        if (auto rect = RectTransform::Of(child); rect && !LayoutUtility::IgnoresLayout(child)) {
            children.push_back(std::move(rect));
        }
    }
    if (children.empty()) {
        return;
    }
    const float arc = _maxAngle - _minAngle;
    const bool wholeTurn = std::fabs(arc) >= 360.0f;
    // Three children on a 180 degree arc have two gaps, so they sit 90 degrees apart; four on 360
    // have four gaps, also 90 apart. A single child counts as one gap, which avoids dividing by
    // zero.
    const std::size_t gaps = wholeTurn || children.size() == 1 ? children.size() : children.size() - 1;
    const float step = arc / static_cast<float>(gaps);
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        const float angle = (_startAngle + step * static_cast<float>(i)) * Mathf::Deg2Rad;
        child.SetAnchorMin({0.5f, 0.5f});
        child.SetAnchorMax({0.5f, 0.5f});
        child.SetPivot({0.5f, 0.5f});
        child.SetAnchoredPosition({std::cos(angle) * _radius, std::sin(angle) * _radius});
    }
}

} // namespace Platform::UI
