#pragma once

#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/Rect.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Runtime/Vector3.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"

#include <array>
#include <memory>

namespace Platform {
class Transform;
}

// The UI components live in their own namespace: `Platform::Text` already names the text helpers, and
// the world `TextLabel` of Render is another thing than the UI `Text`.
namespace Platform::UI {

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

// The UI layout box of an object, as the engine defines it: anchors (fractions of the parent's rectangle),
// a pivot (fraction of this rectangle), a size delta (the size beyond the anchors' span) and an anchored
// position (the pivot's offset from the anchor reference point).
//
// It is a component added beside the object's Transform, not a kind of Transform: the Transform keeps the
// hierarchy, rotation and scale, and this component drives the Transform's local x and y. A direct write of
// the Transform's local position (a tween, SetParent keeping world values) is read back as a new anchored
// position the next time this component is asked. A parent without a RectTransform counts as a
// zero-sized rectangle.
//
// Owned by its scene object; main thread only. Children are re-placed at once when this rectangle's size,
// anchors or pivot change.
class RectTransform final : public Cloneable<RectTransform> {
public:
    RectTransform() = default;

    // The object's RectTransform; null when it has none.
    static std::shared_ptr<RectTransform> Of(const SceneObject& object);
    static std::shared_ptr<RectTransform> Of(const Transform& transform);

    Vector2 anchorMin() const noexcept { return _anchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const noexcept { return _anchorMax; }
    void SetAnchorMax(Vector2 value);
    Vector2 pivot() const noexcept { return _pivot; }
    // Keeps the anchored position, so the rectangle moves around its new pivot (as scripts see it).
    void SetPivot(Vector2 value);
    Vector2 sizeDelta() const noexcept { return _sizeDelta; }
    void SetSizeDelta(Vector2 value);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    // The lower-left corner's offset from the lower-left anchor, and the upper-right one's from its anchor.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // The rectangle in this object's local space: its minimum corner is -pivot × size.
    Rect rect() const;

    // Sets the size along one axis to exactly `size`, whatever the anchors span.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors both ends of the axis to one parent edge and places the rectangle `inset` from it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Bottom-left, top-left, top-right, bottom-right: in local space, and in world space through every
    // parent transform (the canvas's scale included; a root canvas is placed by the layout pass).
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // The parent's RectTransform; null at the top of a UI tree.
    std::shared_ptr<RectTransform> parentRect() const;

    // Puts the Transform where the anchored position says, for this rectangle and every one below it.
    void ForceUpdateRectTransforms();

    // Raised when this rectangle's size changes, also through a parent.
    Event<RectTransform*>& dimensionsChanged() noexcept { return _dimensionsChanged; }

private:
    // Reads a direct write of the Transform's local position back into the anchored position.
    void Sync() const;
    // Writes the Transform's local x and y from the anchored position.
    void Place();
    // Re-places every child rectangle, and theirs, after this one changed.
    void PlaceChildren();
    // Places the chain of rectangles from the top of the tree down to this one.
    void PlaceChain() const;
    Vector2 AnchorReference() const;
    void AfterShapeChange();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    mutable Vector2 _anchoredPosition;
    // What this component last wrote to the Transform, and the anchor reference it was written against.
    mutable Vector2 _writtenLocal;
    mutable Vector2 _writtenReference;
    mutable bool _synced = false;
    Vector2 _lastSize{-1.0f, -1.0f};
    FreshOnCopy<Event<RectTransform*>> _dimensionsChanged;
};

} // namespace Platform::UI
