#pragma once

#include "Platform/Runtime/Rect.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"
#include "Platform/UI/UIEvent.h"

#include <memory>

namespace Platform::UI {

class RectTransform;
class Scrollbar;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1 };

// A view onto a larger content rectangle, with the engine's rules: the content moves by drags, keeps
// moving with inertia, and is held inside the view (Clamped) or pulled back with a spring (Elastic, with a
// rubber-band while dragged). Normalised positions run 0..1 along each axis (0 = left / bottom). Scrollbars
// follow the content and move it when their value changes; AutoHide hides one while everything fits.
//
// Movement runs in LateUpdate on unscaled time. Owned by its scene object; main thread only. Content,
// viewport and scrollbars are held weakly; the viewport is this object's rectangle when none is set, and it
// clips the content it shows, as a mask would.
class ScrollRect : public Cloneable<ScrollRect> {
public:
    ScrollRect() = default;

    std::shared_ptr<RectTransform> content() const { return _content.lock(); }
    void SetContent(const std::shared_ptr<RectTransform>& content) { _content = content; }
    std::shared_ptr<RectTransform> viewport() const { return _viewport.lock(); }
    void SetViewport(const std::shared_ptr<RectTransform>& viewport) { _viewport = viewport; }
    // The rectangle the content is seen through: the viewport, else this object's own. What lies under it
    // shows and takes taps only inside it (see ClipAreas).
    std::shared_ptr<RectTransform> viewRect() const;
    bool horizontal() const noexcept { return _horizontal; }
    void SetHorizontal(bool value) noexcept { _horizontal = value; }
    bool vertical() const noexcept { return _vertical; }
    void SetVertical(bool value) noexcept { _vertical = value; }
    MovementType movementType() const noexcept { return _movementType; }
    void SetMovementType(MovementType type) noexcept { _movementType = type; }
    float elasticity() const noexcept { return _elasticity; }
    void SetElasticity(float value) noexcept { _elasticity = value; }
    bool inertia() const noexcept { return _inertia; }
    void SetInertia(bool value) noexcept { _inertia = value; }
    float decelerationRate() const noexcept { return _decelerationRate; }
    void SetDecelerationRate(float value) noexcept { _decelerationRate = value; }
    Vector2 velocity() const noexcept { return _velocity; }
    void SetVelocity(Vector2 value) noexcept { _velocity = value; }
    void StopMovement() noexcept { _velocity = Vector2::zero(); }

    std::shared_ptr<Scrollbar> horizontalScrollbar() const { return _horizontalScrollbar.lock(); }
    void SetHorizontalScrollbar(const std::shared_ptr<Scrollbar>& scrollbar);
    std::shared_ptr<Scrollbar> verticalScrollbar() const { return _verticalScrollbar.lock(); }
    void SetVerticalScrollbar(const std::shared_ptr<Scrollbar>& scrollbar);
    ScrollbarVisibility horizontalScrollbarVisibility() const noexcept { return _horizontalVisibility; }
    void SetHorizontalScrollbarVisibility(ScrollbarVisibility v) noexcept { _horizontalVisibility = v; }
    ScrollbarVisibility verticalScrollbarVisibility() const noexcept { return _verticalVisibility; }
    void SetVerticalScrollbarVisibility(ScrollbarVisibility v) noexcept { _verticalVisibility = v; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    // Raised with the normalised position whenever the content, its size or the view changed.
    UIEvent<Vector2>& onValueChanged() noexcept { return _onValueChanged; }

    // A drag by touch, at screen points in pixels.
    void OnBeginDrag(Vector2 screenPosition);
    void OnDrag(Vector2 screenPosition);
    void OnEndDrag();
    bool dragging() const noexcept { return _dragging; }

    // Brings the scrollbars and their visibility in line with the content; the layout pass calls it.
    void Rebuild();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // Content, viewport and scrollbars inside the copied tree are the copy's; a copy starts at rest.
    void AfterClone(const CloneMap& map) override;

private:
    struct Box {
        Vector2 min;
        Vector2 max;
        Vector2 size() const { return max - min; }
        bool operator==(const Box&) const = default;
    };

    void UpdateBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPositionOnAxis(float value, int axis);
    float NormalizedOnAxis(int axis) const;
    void UpdateScrollbars(Vector2 offset);
    void UpdateScrollbarVisibility();
    bool ScreenToViewLocal(Vector2 screen, Vector2& local) const;
    void Bind(Scrollbar* scrollbar, int axis);
    void Unbind(Scrollbar* scrollbar, int axis);

    std::weak_ptr<RectTransform> _content;
    std::weak_ptr<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    std::weak_ptr<Scrollbar> _horizontalScrollbar;
    std::weak_ptr<Scrollbar> _verticalScrollbar;
    ScrollbarVisibility _horizontalVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility _verticalVisibility = ScrollbarVisibility::Permanent;
    UIEvent<Vector2> _onValueChanged;

    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStartLocal;
    Vector2 _contentStartPosition;
    mutable Box _viewBounds;
    mutable Box _contentBounds;
    Box _prevViewBounds;
    Box _prevContentBounds;
    Vector2 _prevPosition;
};

} // namespace Platform::UI
