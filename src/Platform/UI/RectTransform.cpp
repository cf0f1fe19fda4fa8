/*
 * Computes UI rectangles from anchors, pivot and size, and keeps each Transform's local x and y in
 * step with them. Sizes are worked out on demand by recursion through the parents, while positions
 * are stored. Sync pulls outside moves of the Transform into the anchored position, and Place
 * pushes the anchored position out again. Shape setters run Sync, change their field, then place
 * this rectangle and those below it.
 */
#include "Platform/UI/RectTransform.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

#include <vector>

namespace Platform::UI {

namespace {

Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

// Exact on purpose: a tolerance would miss the small steps of a slow tween.
bool SameBits(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

} // namespace

std::shared_ptr<RectTransform> RectTransform::Of(const SceneObject& object) {
    return object.GetComponent<RectTransform>();
}

std::shared_ptr<RectTransform> RectTransform::Of(const Transform& transform) {
    return transform.gameObject().GetComponent<RectTransform>();
}

std::shared_ptr<RectTransform> RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? Of(*parent) : nullptr;
}

// The anchor point in the parent's local space, taken between the two anchors at the pivot's
// fraction. In a parent 200 wide with its pivot at the centre, x runs from -100 to 100, so anchors
// 0 and 1 with pivot 0.5 give 0.
Vector2 RectTransform::AnchorReference() const {
    auto parent = parentRect();
    Rect parentArea = parent ? parent->rect() : Rect{};
    Vector2 fraction = Lerp2(_anchorMin, _anchorMax, _pivot);
    return {parentArea.x + parentArea.width * fraction.x, parentArea.y + parentArea.height * fraction.y};
}

// Nothing is cached, so a parent's new size shows here at once. Anchors 0 to 1 in a parent 200
// wide with a size delta of -20 give a width of 180, and pivot 0.5 puts the left edge at -90.
Rect RectTransform::rect() const {
    auto parent = parentRect();
    Rect parentArea = parent ? parent->rect() : Rect{};
    Vector2 size{parentArea.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
                 parentArea.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

void RectTransform::Sync() const {
    Vector3 local = transform().localPosition();
    Vector2 flat{local.x, local.y};
    // On first use the Transform's position is taken as it stands and expressed as an anchored
    // position.
    if (!_synced) {
        _synced = true;
        _writtenReference = AnchorReference();
        _anchoredPosition = flat - _writtenReference;
        _writtenLocal = flat;
        return;
    }
    // A difference from the last written value means other code moved the Transform. It is
    // measured against the reference of that last write, since the parent may have been resized
    // meanwhile.
    if (!SameBits(flat, _writtenLocal)) {
        _anchoredPosition = flat - _writtenReference;
        _writtenLocal = flat;
    }
}

void RectTransform::Place() {
    Sync();
    Vector2 reference = AnchorReference();
    Vector2 target = reference + _anchoredPosition;
    Vector3 local = transform().localPosition();
    if (!SameBits(target, {local.x, local.y})) {
        transform().SetLocalPosition({target.x, target.y, local.z});
    }
    _writtenReference = reference;
    _writtenLocal = target;
    Rect area = rect();
    Vector2 size{area.width, area.height};
    if (!SameBits(size, _lastSize)) {
        // The starting width of -1 marks a rectangle not yet measured, so the first placement
        // raises no event.
        bool first = _lastSize.x < 0;
        _lastSize = size;
        if (!first) {
            _dimensionsChanged.Invoke(this);
        }
    }
}

void RectTransform::PlaceChildren() {
    Transform& self = transform();
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        // A child without a RectTransform ends the descent on its branch.
        if (auto child = Of(*self.GetChild(i))) {
            child->Place();
            child->PlaceChildren();
        }
    }
}

void RectTransform::PlaceChain() const {
    // Parents first, by recursion rather than a list: the chain is as deep as the UI tree, and this runs
    // several times a frame for every scroll view, where it must not allocate.
    if (auto parent = parentRect()) {
        parent->PlaceChain();
    }
    // Lets const queries such as GetWorldCorners bring positions up to date; the event for a
    // changed size can therefore be raised from them.
    const_cast<RectTransform*>(this)->Place();
}

void RectTransform::AfterShapeChange() {
    Place();
    PlaceChildren();
}

void RectTransform::ForceUpdateRectTransforms() {
    AfterShapeChange();
}

void RectTransform::SetAnchorMin(Vector2 value) {
    // Must precede the change: a first Sync has to measure the position against the old anchors,
    // or the anchored position would come out different.
    Sync();
    _anchorMin = value;
    AfterShapeChange();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    Sync();
    _anchorMax = value;
    AfterShapeChange();
}

void RectTransform::SetPivot(Vector2 value) {
    Sync();
    _pivot = value;
    AfterShapeChange();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    Sync();
    _sizeDelta = value;
    AfterShapeChange();
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    // Takes in a pending outside move first; otherwise the Sync inside Place would find it and
    // overwrite the new value.
    Sync();
    _anchoredPosition = value;
    Place();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(_sizeDelta, Vector2::one() - _pivot);
}

// Moves the lower-left corner and leaves the upper-right one in place. With size delta 100, pivot
// 0.5 and anchored position 20, the offsets are -30 and 70; setting the lower one to -50 gives
// size delta 120 and position 10, and the upper offset is still 70.
void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - offsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += Vector2::Scale(offset, Vector2::one() - _pivot);
    AfterShapeChange();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - offsetMax();
    _sizeDelta += offset;
    _anchoredPosition += Vector2::Scale(offset, _pivot);
    AfterShapeChange();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    auto parent = parentRect();
    Rect parentArea = parent ? parent->rect() : Rect{};
    float parentSize = i == 0 ? parentArea.width : parentArea.height;
    Vector2 delta = _sizeDelta;
    // Subtracts what the anchors already span: for a size of 150 in a parent of 200 with anchors
    // 0.25 and 0.75, the delta is 50.
    delta[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Sync();
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    _anchorMin[axis] = anchor;
    _anchorMax[axis] = anchor;
    _sizeDelta[axis] = size;
    // Converts the inset to the pivot's offset from the edge. For Top with inset 10, size 40 and
    // pivot 0.5 it is -30, which is below the edge.
    _anchoredPosition[axis] = end ? -inset - size * (1.0f - _pivot[axis]) : inset + size * _pivot[axis];
    AfterShapeChange();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    PlaceChain();
    auto corners = GetLocalCorners();
    for (auto& corner : corners) {
        corner = transform().TransformPoint(corner);
    }
    return corners;
}

} // namespace Platform::UI
