/*
 * Scrolling is done by writing the content's anchored position; the two boxes, kept in the view's
 * local space, are measured from the rectangles by UpdateBounds and read by nearly everything
 * else. Drag calls place the content straight from the pointer, while LateUpdate runs the spring
 * and inertia, samples velocity during a drag, then brings scrollbars and listeners up to date.
 * CalculateOffset supplies the correction back inside the view to both paths. Its answer holds
 * only for boxes measured at the content's current position, so a move has to be followed by
 * UpdateBounds before the boxes are used again.
 */
#include "Platform/UI/ScrollRect.h"

#include "Platform/Loop/Time.h"
#include "Platform/Runtime/Mathf.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Scrollbar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform::UI {

namespace {

// Turns an overshoot into a damped one with the same sign that approaches viewSize but does not
// reach it. For 100 past the edge of a view 100 wide: 1 - 1 / 1.55 = 0.355, so the content shows
// 35.5 past it.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) {
        return 0;
    }
    float sign = overStretching < 0 ? -1.0f : 1.0f;
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * sign;
}

// One step of a critically damped spring, where smoothTime is roughly the time to arrive and
// currentVelocity carries over between calls. The caller must pass a deltaTime above zero, as the
// overshoot branch divides by it.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Polynomial approximation of e^-x, which keeps the step stable for long frames.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // A step that reaches or crosses the target lands exactly on it with zero velocity, so the
    // spring does not swing to the other side.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = (output - originalTo) / deltaTime;
    }
    return output;
}

// Walks from the object itself up through its parents to the nearest enabled canvas; disabled ones
// are passed over. The raw pointer does not keep the canvas alive, so use it at once and do not
// store it.
Canvas* HostCanvas(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (auto canvas = t->gameObject().GetComponent<Canvas>(); canvas && canvas->enabled()) {
            return canvas.get();
        }
    }
    return nullptr;
}

} // namespace

std::shared_ptr<RectTransform> ScrollRect::viewRect() const {
    if (auto view = _viewport.lock()) {
        return view;
    }
    return RectTransform::Of(gameObject());
}

// Const because the getters for the normalised position call it too; the boxes it writes are
// mutable caches. With no view both become empty, with no content just the content box does.
void ScrollRect::UpdateBounds() const {
    auto view = viewRect();
    auto content = _content.lock();
    if (!view) {
        _viewBounds = {};
        _contentBounds = {};
        return;
    }
    Rect area = view->rect();
    _viewBounds = {{area.xMin(), area.yMin()}, {area.xMax(), area.yMax()}};
    if (!content) {
        _contentBounds = {};
        return;
    }
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    // The corners go through world space into the view's local space, so differing parents, scales
    // or rotations still give an axis-aligned box comparable with the view.
    for (const auto& corner : content->GetWorldCorners()) {
        Vector3 local = view->transform().InverseTransformPoint(corner);
        lo = Vector2::Min(lo, {local.x, local.y});
        hi = Vector2::Max(hi, {local.x, local.y});
    }
    // Content smaller than the view is treated as filling it, grown around its pivot.
    Vector2 size = hi - lo;
    Vector2 centre = (lo + hi) * 0.5f;
    Vector2 pivot = content->pivot();
    Vector2 excess = _viewBounds.size() - size;
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0) {
            // Example: view 0..100, content 60..100 with pivot 1. The excess is 60, the centre
            // moves from 80 to 50 and the size becomes 100, so the box is 0..100 and content
            // resting at the top counts as in place.
            centre[axis] -= excess[axis] * (pivot[axis] - 0.5f);
            size[axis] = _viewBounds.size()[axis];
        }
    }
    _contentBounds = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns what must be added to a position so that content moved by delta covers the view again,
// or zero on an axis that is switched off or in range. Example: view 0..100, content 0..300, delta
// 20 opens a gap of 20 at the low edge, so the offset is -20. The 0.001 margin keeps rounding
// noise from starting the spring.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset = Vector2::zero();
    if (_movementType == MovementType::Unrestricted) {
        return offset;
    }
    Vector2 min = _contentBounds.min;
    Vector2 max = _contentBounds.max;
    if (_horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        float maxOffset = _viewBounds.max.x - max.x;
        float minOffset = _viewBounds.min.x - min.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (_vertical) {
        min.y += delta.y;
        max.y += delta.y;
        float maxOffset = _viewBounds.max.y - max.y;
        float minOffset = _viewBounds.min.y - min.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

// Movement by drag, spring and inertia goes through here, so an axis that is switched off keeps
// its current coordinate. The boxes are measured again after a move because LateUpdate compares
// them with the previous ones.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    auto content = _content.lock();
    if (!content) {
        return;
    }
    Vector2 current = content->anchoredPosition();
    if (!_horizontal) {
        position.x = current.x;
    }
    if (!_vertical) {
        position.y = current.y;
    }
    if (position != current) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    UpdateBounds();
    float contentSize = _contentBounds.size()[axis];
    float viewSize = _viewBounds.size()[axis];
    // Nothing is hidden here, so the division below would be by zero or nearly so; the answer is
    // one end or the other.
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize)) {
        return _viewBounds.min[axis] > _contentBounds.min[axis] ? 1.0f : 0.0f;
    }
    return (_viewBounds.min[axis] - _contentBounds.min[axis]) / (contentSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedOnAxis(0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedOnAxis(1);
}
Vector2 ScrollRect::normalizedPosition() const {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

// Inverse of NormalizedOnAxis: with 200 hidden and a view starting at 0, value 0.25 puts the
// content's low edge at -50, and the anchored position shifts by the difference from the present
// edge. The value is not clamped, and the axis moves even when dragging on it is switched off.
void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    auto content = _content.lock();
    if (!content) {
        return;
    }
    UpdateBounds();
    float hiddenLength = _contentBounds.size()[axis] - _viewBounds.size()[axis];
    float contentMin = _viewBounds.min[axis] - value * hiddenLength;
    Vector2 anchored = content->anchoredPosition();
    float next = anchored[axis] + contentMin - _contentBounds.min[axis];
    if (std::fabs(anchored[axis] - next) > 0.01f) {
        anchored[axis] = next;
        content->SetAnchoredPosition(anchored);
        // Leftover inertia would carry the content away from the position just asked for.
        _velocity[axis] = 0;
        UpdateBounds();
    }
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPositionOnAxis(value, 0);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPositionOnAxis(value, 1);
}
void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPositionOnAxis(value.x, 0);
    SetNormalizedPositionOnAxis(value.y, 1);
}

// The listener captures this as a raw pointer, so each Bind needs a matching Unbind before this
// object goes away; OnDisable does that for the stored scrollbars.
void ScrollRect::Bind(Scrollbar* scrollbar, int axis) {
    if (!scrollbar) {
        return;
    }
    if (axis == 0) {
        scrollbar->onValueChanged().AddListener(
            Delegate<void(float)>(this, "SetHorizontalNormalizedPosition",
                                  [this](float value) { SetHorizontalNormalizedPosition(value); }));
    } else {
        scrollbar->onValueChanged().AddListener(
            Delegate<void(float)>(this, "SetVerticalNormalizedPosition",
                                  [this](float value) { SetVerticalNormalizedPosition(value); }));
    }
}

// The delegate repeats the owner and method name used in Bind, with an empty body in place of the
// lambda. Keep the names identical in both methods.
void ScrollRect::Unbind(Scrollbar* scrollbar, int axis) {
    if (!scrollbar) {
        return;
    }
    auto noop = [](float) {};
    scrollbar->onValueChanged().RemoveListener(Delegate<void(float)>(
        this, axis == 0 ? "SetHorizontalNormalizedPosition" : "SetVerticalNormalizedPosition", noop));
}

// While inactive the scrollbar is just stored, and OnEnable binds it later. Unbinding the old one
// first means that setting the same scrollbar again does not leave two listeners, and null
// detaches.
void ScrollRect::SetHorizontalScrollbar(const std::shared_ptr<Scrollbar>& scrollbar) {
    if (isActiveAndEnabled()) {
        Unbind(_horizontalScrollbar.lock().get(), 0);
        Bind(scrollbar.get(), 0);
    }
    _horizontalScrollbar = scrollbar;
}

void ScrollRect::SetVerticalScrollbar(const std::shared_ptr<Scrollbar>& scrollbar) {
    if (isActiveAndEnabled()) {
        Unbind(_verticalScrollbar.lock().get(), 1);
        Bind(scrollbar.get(), 1);
    }
    _verticalScrollbar = scrollbar;
}

void ScrollRect::OnEnable() {
    Bind(_horizontalScrollbar.lock().get(), 0);
    Bind(_verticalScrollbar.lock().get(), 1);
}

// References are remapped before use, and the runtime state is cleared so that a copy made in
// mid-drag does not inherit the drag. With the previous boxes empty, the first LateUpdate of a
// copy whose view has a size sees a change and refreshes its scrollbars and listeners.
void ScrollRect::AfterClone(const CloneMap& map) {
    Component::AfterClone(map);
    map.Remap(_content);
    map.Remap(_viewport);
    map.Remap(_horizontalScrollbar);
    map.Remap(_verticalScrollbar);
    map.RemapEvent(_onValueChanged, *this, "onValueChanged");
    _velocity = Vector2::zero();
    _dragging = false;
    _pointerStartLocal = Vector2::zero();
    _contentStartPosition = Vector2::zero();
    _viewBounds = {};
    _contentBounds = {};
    _prevViewBounds = {};
    _prevContentBounds = {};
    _prevPosition = Vector2::zero();
}

// Dropping the drag here makes later OnDrag calls do nothing until a new OnBeginDrag, even if the
// object is enabled again under the same touch.
void ScrollRect::OnDisable() {
    Unbind(_horizontalScrollbar.lock().get(), 0);
    Unbind(_verticalScrollbar.lock().get(), 1);
    _dragging = false;
    _velocity = Vector2::zero();
}

// Fails without an enabled canvas above the object, and then leaves local as it was.
bool ScrollRect::ScreenToViewLocal(Vector2 screen, Vector2& local) const {
    auto view = viewRect();
    Canvas* canvas = HostCanvas(gameObject());
    if (!view || !canvas) {
        return false;
    }
    view->GetWorldCorners(); // places the chain first
    Vector3 point = view->transform().InverseTransformPoint(canvas->ScreenToWorld(screen));
    local = {point.x, point.y};
    return true;
}

void ScrollRect::OnBeginDrag(Vector2 screenPosition) {
    auto content = _content.lock();
    if (!content || !isActiveAndEnabled() || !ScreenToViewLocal(screenPosition, _pointerStartLocal)) {
        return;
    }
    UpdateBounds();
    _contentStartPosition = content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(Vector2 screenPosition) {
    auto content = _content.lock();
    Vector2 local;
    if (!_dragging || !content || !isActiveAndEnabled() || !ScreenToViewLocal(screenPosition, local)) {
        return;
    }
    UpdateBounds();
    // Measured from the start of the drag rather than from the last event, so corrections at the
    // edge do not add up and the content stays tied to the finger when it comes back.
    Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // This puts the content exactly on the edge, which is the final answer for Clamped. Elastic
    // then lets part of the overshoot back in: an offset of -100 in a view of 100 subtracts -35.5,
    // leaving the content 35.5 past the edge.
    position += offset;
    if (_movementType == MovementType::Elastic) {
        if (offset.x != 0) {
            position.x -= RubberDelta(offset.x, _viewBounds.size().x);
        }
        if (offset.y != 0) {
            position.y -= RubberDelta(offset.y, _viewBounds.size().y);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag() {
    _dragging = false;
}

void ScrollRect::LateUpdate() {
    auto content = _content.lock();
    if (!content) {
        return;
    }
    UpdateBounds();
    float deltaTime = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::zero());
    if (deltaTime > 0.0f) {
        if (!_dragging && (offset != Vector2::zero() || _velocity != Vector2::zero())) {
            Vector2 position = content->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                // Out of range on this axis, the spring takes precedence over inertia and starts
                // from the current velocity, so a fling runs past the edge smoothly before
                // returning. Elasticity serves as the smoothing time.
                if (_movementType == MovementType::Elastic && offset[axis] != 0) {
                    float speed = _velocity[axis];
                    position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                                _elasticity, deltaTime);
                    if (std::fabs(speed) < 1) {
                        speed = 0;
                    }
                    _velocity[axis] = speed;
                } else if (_inertia) {
                    // The rate is the share of speed left after one second, whatever the frame
                    // rate: at 0.135, 1000 units per second fall to 135. Speeds under 1 are cut to
                    // zero, as decay alone would not end.
                    _velocity[axis] *= std::pow(_decelerationRate, deltaTime);
                    if (std::fabs(_velocity[axis]) < 1) {
                        _velocity[axis] = 0;
                    }
                    position[axis] += _velocity[axis] * deltaTime;
                } else {
                    _velocity[axis] = 0;
                }
            }
            if (_movementType == MovementType::Clamped) {
                // Checked again for the new position, since inertia may have just carried it over
                // the edge.
                offset = CalculateOffset(position - content->anchoredPosition());
                position += offset;
            }
            SetContentAnchoredPosition(position);
        }
        if (_dragging && _inertia) {
            // Needs _prevPosition from the previous frame, so it must stay ahead of the update at
            // the end of this method. Blending, by 20% in a frame of 0.02 s, evens out jumpy touch
            // input before the velocity is used for the release.
            Vector2 newVelocity = (content->anchoredPosition() - _prevPosition) / deltaTime;
            _velocity = Vector2::Lerp(_velocity, newVelocity, deltaTime * 10);
        }
    }
    // The previous values are stored after the listeners run, so a move a listener makes through
    // SetNormalizedPosition is absorbed and raises no further event.
    if (!(_viewBounds == _prevViewBounds) || !(_contentBounds == _prevContentBounds) ||
        content->anchoredPosition() != _prevPosition) {
        UpdateScrollbars(offset);
        _onValueChanged.Invoke(normalizedPosition());
        _prevPosition = content->anchoredPosition();
        _prevViewBounds = _viewBounds;
        _prevContentBounds = _contentBounds;
    }
    UpdateScrollbarVisibility();
}

// The handle shows the visible share and shrinks with overshoot: view 100 over content 400 gives
// 0.25, and 40 past the edge gives 0.15. The value is set without notifying because the listener
// from Bind would move the content and clear its velocity.
void ScrollRect::UpdateScrollbars(Vector2 offset) {
    if (auto bar = _horizontalScrollbar.lock()) {
        float contentSize = _contentBounds.size().x;
        bar->SetSize(contentSize > 0
                         ? Mathf::Clamp01((_viewBounds.size().x - std::fabs(offset.x)) / contentSize)
                         : 1.0f);
        bar->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (auto bar = _verticalScrollbar.lock()) {
        float contentSize = _contentBounds.size().y;
        bar->SetSize(contentSize > 0
                         ? Mathf::Clamp01((_viewBounds.size().y - std::fabs(offset.y)) / contentSize)
                         : 1.0f);
        bar->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

void ScrollRect::UpdateScrollbarVisibility() {
    auto apply = [](const std::shared_ptr<Scrollbar>& bar, ScrollbarVisibility visibility, bool needed) {
        if (!bar || visibility == ScrollbarVisibility::Permanent) {
            return;
        }
        if (bar->gameObject().activeSelf() != needed) {
            bar->gameObject().SetActive(needed);
        }
    };
    // UpdateBounds has already grown small content to the view's size, so content that fits
    // compares as equal; the 0.01 margin keeps rounding from making the scrollbar flicker.
    apply(_horizontalScrollbar.lock(), _horizontalVisibility,
          _contentBounds.size().x > _viewBounds.size().x + 0.01f);
    apply(_verticalScrollbar.lock(), _verticalVisibility,
          _contentBounds.size().y > _viewBounds.size().y + 0.01f);
}

// Raises no event and leaves the previous values alone, so the next LateUpdate still notices the
// change and reports it.
void ScrollRect::Rebuild() {
    if (!_content.lock()) {
        return;
    }
    UpdateBounds();
    UpdateScrollbars(CalculateOffset(Vector2::zero()));
    UpdateScrollbarVisibility();
}

} // namespace Platform::UI
