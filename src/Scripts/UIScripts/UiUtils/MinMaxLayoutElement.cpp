/*
 * Keeps its object's rectangle between two limits and reports a wanted size to the parent layout.
 * In a pass the Calculate methods work out the wanted size per axis, then the SetLayout methods
 * resize the rectangle through FitAxis. Setters store a value and go through SetDirty, which asks
 * for a rebuild only while the element is active; OnEnable asks again, so changes made while
 * inactive still take effect.
 */
#include "Scripts/UIScripts/UiUtils/MinMaxLayoutElement.h"

#include "Platform/Runtime/Mathf.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace ZiBPlatform::UI::Utils {

using Platform::UI::Axis;

namespace {

bool SameVector(Platform::Vector2 a, Platform::Vector2 b) {
    if (a.x == b.x && a.y == b.y) { // also for infinite limits, whose difference is not a number
        return true;
    }
    // Compares squared lengths: points closer than 0.00001 count as equal.
    return (a - b).sqrMagnitude() < 1e-10f;
}

// The engine's approximate equality of floats.
bool Approximately(float a, float b) {
    // The tolerance grows with the values, about 0.0002 at 200, and has a small fixed floor so
    // that values near zero can still match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                       std::numeric_limits<float>::epsilon() * 8.0f);
}

} // namespace

std::shared_ptr<Platform::UI::RectTransform> MinMaxLayoutElement::Rect() {
    // Held weakly and looked up again once expired, so the element does not keep the rectangle
    // alive.
    auto rect = _rectTransform.lock();
    if (!rect) {
        rect = Platform::UI::RectTransform::Of(gameObject());
        _rectTransform = rect;
    }
    return rect;
}

void MinMaxLayoutElement::SetDirty() {
    if (!isActiveAndEnabled()) {
        return;
    }
    if (auto rect = Rect()) {
        Platform::UI::LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

void MinMaxLayoutElement::SetMinSize(Platform::Vector2 value) {
    if (SameVector(m_minSize, value)) {
        return;
    }
    m_minSize = value;
    SetDirty();
}

void MinMaxLayoutElement::SetMaxSize(Platform::Vector2 value) {
    if (SameVector(m_maxSize, value)) {
        return;
    }
    m_maxSize = value;
    SetDirty();
}

void MinMaxLayoutElement::SetPadding(Platform::UI::RectOffset value) {
    m_padding = value;
    SetDirty();
}

void MinMaxLayoutElement::SetAlignment(Platform::UI::TextAnchor value) {
    if (m_alignment == value) {
        return;
    }
    m_alignment = value;
    // The pivot changes even while the element is inactive; only the rebuild depends on being
    // active.
    ApplyAlignment();
    SetDirty();
}

void MinMaxLayoutElement::SetReportActualSizeToParent(bool value) {
    if (m_reportActualSizeToParent == value) {
        return;
    }
    m_reportActualSizeToParent = value;
    SetDirty();
}

void MinMaxLayoutElement::SetIgnoreLayoutWhenSizeZero(bool value) {
    if (m_ignoreLayoutWhenSizeZero == value) {
        return;
    }
    m_ignoreLayoutWhenSizeZero = value;
    SetDirty();
}

void MinMaxLayoutElement::SetFlexibleWidthWhenFree(float value) {
    if (Approximately(m_flexibleWidthWhenFree, value)) {
        return;
    }
    m_flexibleWidthWhenFree = value;
    SetDirty();
}

void MinMaxLayoutElement::SetFlexibleHeightWhenFree(float value) {
    if (Approximately(m_flexibleHeightWhenFree, value)) {
        return;
    }
    m_flexibleHeightWhenFree = value;
    SetDirty();
}

Platform::Vector2 MinMaxLayoutElement::PivotFor(Platform::UI::TextAnchor alignment,
                                                Platform::Vector2 current) {
    const int anchor = static_cast<int>(alignment);
    if (anchor < 0 || anchor > 8) {
        return current;
    }
    // Value 5 gives column 2 and row 1, so the pivot is (1, 0.5).
    return {static_cast<float>(anchor % 3) * 0.5f, 1.0f - static_cast<float>(anchor / 3) * 0.5f};
}

void MinMaxLayoutElement::ApplyAlignment() {
    auto rect = Rect();
    if (!rect) {
        return;
    }
    const Platform::Vector2 pivot = PivotFor(m_alignment, rect->pivot());
    if (pivot != rect->pivot()) {
        rect->SetPivot(pivot);
    }
}

float MinMaxLayoutElement::ContentPreferred(Axis axis) const {
    // The engine's reading of the object's layout sizes, without this element's own answer.
    const bool horizontal = axis == Axis::Horizontal;
    float min = 0.0f;
    float preferred = 0.0f;
    int minPriority = INT_MIN;
    int preferredPriority = INT_MIN;
    // A negative size is no answer. A higher priority replaces what was found and equal priorities
    // keep the larger: 120 and 90 at priority 0 give 120, and a 50 at priority 1 then gives 50.
    auto take = [](float property, int priority, float& value, int& best) {
        if (property < 0.0f || priority < best) {
            return;
        }
        if (priority > best) {
            value = property;
            best = priority;
        } else {
            value = std::max(value, property);
        }
    };
    for (const auto& element : gameObject().GetComponents<Platform::UI::ILayoutElement>()) {
        auto* component = dynamic_cast<const Platform::Component*>(element.get());
        // Counting itself would feed the last wanted size back into the new one.
        if (element.get() == static_cast<const ILayoutElement*>(this) || !component ||
            !component->isActiveAndEnabled()) {
            continue;
        }
        const int priority = element->layoutPriority();
        take(horizontal ? element->minWidth() : element->minHeight(), priority, min, minPriority);
        take(horizontal ? element->preferredWidth() : element->preferredHeight(), priority, preferred,
             preferredPriority);
    }
    // Minimum and preferred size may come from different components; the larger one counts.
    return std::max(min, preferred);
}

void MinMaxLayoutElement::CalculateLayoutInputHorizontal() {
    if (m_reportActualSizeToParent) {
        _preferredWidth = std::max(m_maxSize.x, m_minSize.x);
        return;
    }
    const float p = ContentPreferred(Axis::Horizontal);
    // With limits 100 and 300, content preferring 40 asks for 100, 250 stays 250 and 400 is cut to
    // 300.
    _preferredWidth = p < m_minSize.x ? m_minSize.x : std::min(p, m_maxSize.x);
}

void MinMaxLayoutElement::CalculateLayoutInputVertical() {
    if (m_reportActualSizeToParent) {
        _preferredHeight = std::max(m_maxSize.y, m_minSize.y);
        return;
    }
    const float p = ContentPreferred(Axis::Vertical);
    _preferredHeight = p < m_minSize.y ? m_minSize.y : std::min(p, m_maxSize.y);
}

bool MinMaxLayoutElement::ignoreLayout() const {
    // Reads the wanted sizes of the last calculation; one axis above zero is enough to stay in the
    // layout.
    return m_ignoreLayoutWhenSizeZero && _preferredWidth <= 0.0f && _preferredHeight <= 0.0f;
}

void MinMaxLayoutElement::FitAxis(Axis axis) {
    auto rect = Rect();
    if (!rect) {
        return;
    }
    const bool horizontal = axis == Axis::Horizontal;
    const float current = horizontal ? rect->rect().width : rect->rect().height;
    const float min = horizontal ? m_minSize.x : m_minSize.y;
    const float max = horizontal ? m_maxSize.x : m_maxSize.y;
    float target = current;
    if (target < min) {
        target = min;
    } else if (target > max) {
        target = max;
    }
    // A size that needs no change is neither written nor flagged as driven: with limits 100 and
    // 300, 250 is left alone while 340 becomes 300.
    if (Approximately(target, current)) {
        return;
    }
    rect->SetSizeWithCurrentAnchors(axis, target);
    (horizontal ? _tracker.width : _tracker.height) = true;
}

void MinMaxLayoutElement::SetLayoutHorizontal() {
    // Clears both flags, so this has to run before SetLayoutVertical; clearing there as well would
    // erase the width's flag.
    _tracker = {};
    FitAxis(Axis::Horizontal);
}

void MinMaxLayoutElement::SetLayoutVertical() {
    FitAxis(Axis::Vertical);
}

void MinMaxLayoutElement::OnEnable() {
    Rect();
    ApplyAlignment();
    SetDirty();
}

void MinMaxLayoutElement::OnDisable() {
    _tracker = {};
    // Marks the layout directly, since SetDirty does nothing for an inactive element and the
    // layout still has to react to this one dropping out.
    if (auto rect = Rect()) {
        Platform::UI::LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

} // namespace ZiBPlatform::UI::Utils
