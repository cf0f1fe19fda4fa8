/*
 * Keeps a window of live cells in step with the scroll position of a scroll rectangle. Resize asks
 * the delegate for the count and sizes and turns them into running end offsets;
 * RefreshVisibleRange searches those offsets for the cells in view, recycles the ones that left
 * and adds the ones that came in. Both a rebuild (ReloadData) and a scroll event
 * (OnScrollRectValueChanged) end in RefreshVisibleRange, so the active list and the padder lengths
 * are settled there. Awake must have made the container and padders before cells can appear, and
 * Update applies changes that were only flagged, such as a new delegate or spacing.
 */
#include "Core/UI/TessorScroller/TessorScroller.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Delegate.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Scrollbar.h"

#include <algorithm>

namespace TessorUI::TessorScroller {

using Platform::SceneObject;
using Platform::UI::LayoutElement;
using Platform::UI::RectTransform;

namespace {

// Gives the padder a LayoutElement because its length is set as a minimum height or width, which
// the container's layout group then honours like that of a cell.
std::shared_ptr<LayoutElement> MakePadder(const char* name, RectTransform& parent) {
    auto object = SceneObject::Create(name, &parent.transform());
    object->AddComponent<RectTransform>();
    return object->AddComponent<LayoutElement>();
}

} // namespace

// Both error returns leave _initialized false, so Update does nothing for a scroller that lacks a
// scroll rectangle or a container.
void TessorScroller::Awake() {
    _scrollRect = GetComponent<Platform::UI::ScrollRect>();
    if (!_scrollRect) {
        VIDazedize::Utils::CustomLogger::LogError(this, "TessorScroller needs a ScrollRect on its object");
        return;
    }
    _scrollRectTransform = RectTransform::Of(gameObject());

    if (keepExistingContent) {
        _container = _scrollRect->content();
        if (_container) {
            // Resize sets the container's length from the offsets; a fitter would compute its own
            // length from the children and overwrite it.
            if (auto fitter = _container->GetComponent<Platform::UI::ContentSizeFitter>()) {
                Platform::DestroyImmediate(*fitter);
            }
            for (const auto& local : localCellViewTemplates) {
                if (!local) {
                    continue;
                }
                // Templates directly under the container move up beside it first, since the loop
                // below destroys whatever the container still holds.
                Platform::Transform& t = local->transform();
                if (t.parent() == &_container->transform()) {
                    t.SetParent(_container->transform().parent(), false);
                }
                local->gameObject().SetActive(false);
            }
            Platform::Transform& content = _container->transform();
            for (std::size_t i = 0; i < content.childCount(); ++i) {
                Platform::Destroy(content.GetChild(i)->gameObject());
            }
        }
    } else {
        if (auto existing = _scrollRect->content()) {
            Platform::DestroyImmediate(existing->gameObject());
        }
        auto object = SceneObject::Create("Container", &transform());
        _container = object->AddComponent<RectTransform>();
        // Vertical lists stretch across the width and hang from the top edge, horizontal ones
        // stretch over the height and hang from the left. With the pivot on that edge, a change of
        // length in Resize moves only the far end.
        if (Vertical()) {
            object->AddComponent<Platform::UI::VerticalLayoutGroup>();
            _container->SetAnchorMin({0.0f, 1.0f});
            _container->SetAnchorMax({1.0f, 1.0f});
            _container->SetPivot({0.5f, 1.0f});
        } else {
            object->AddComponent<Platform::UI::HorizontalLayoutGroup>();
            _container->SetAnchorMin({0.0f, 0.0f});
            _container->SetAnchorMax({0.0f, 1.0f});
            _container->SetPivot({0.0f, 0.5f});
        }
        _container->SetOffsetMin({0.0f, 0.0f});
        _container->SetOffsetMax({0.0f, 0.0f});
        object->transform().SetLocalPosition(Platform::Vector3::zero());
        object->transform().SetLocalRotation(Platform::Quaternion::identity());
        object->transform().SetLocalScale(Platform::Vector3::one());
        _scrollRect->SetContent(_container);
    }
    if (!_container) {
        VIDazedize::Utils::CustomLogger::LogError(this, "TessorScroller has no content to keep");
        return;
    }

    _scrollbar = Vertical() ? _scrollRect->verticalScrollbar() : _scrollRect->horizontalScrollbar();
    _layoutGroup = _container->GetComponent<Platform::UI::HorizontalOrVerticalLayoutGroup>();
    ConfigureLayoutGroup();
    _scrollRect->SetVertical(Vertical());
    _scrollRect->SetHorizontal(!Vertical());

    // AddCellView places cells by the sibling indices of these two padders, so the first must come
    // before the last under the container.
    _firstPadder = MakePadder("First Padder", *_container);
    _lastPadder = MakePadder("Last Padder", *_container);
    auto recycled = SceneObject::Create("Recycled Cells", &transform());
    _recycledCellViewContainer = recycled->AddComponent<RectTransform>();
    // Cells parented here stay hidden through their inactive parent, and they remain in the
    // hierarchy for reuse.
    recycled->SetActive(false);

    // Seeds the values Update compares against, so the first frame does not take the starting
    // settings for a change.
    _lastScrollRectSize = ViewSize();
    _lastLoop = loop;
    _lastScrollbarVisibility = scrollbarVisibility;
    Listen();
    _initialized = true;
}

void TessorScroller::ConfigureLayoutGroup() {
    if (!_layoutGroup) {
        return;
    }
    _layoutGroup->SetSpacing(spacing);
    _layoutGroup->SetPadding(padding);
    _layoutGroup->SetChildAlignment(Platform::UI::TextAnchor::UpperLeft);
    _layoutGroup->SetChildForceExpandWidth(true);
    _layoutGroup->SetChildForceExpandHeight(true);
}

// The flag keeps a second call from adding the listener twice, which would run each scroll event
// twice.
void TessorScroller::Listen() {
    if (_listening || !_scrollRect) {
        return;
    }
    _scrollRect->onValueChanged().AddListener(Platform::Delegate<void(Platform::Vector2)>(
        this, "OnScrollRectValueChanged",
        [this](Platform::Vector2 value) { OnScrollRectValueChanged(value); }));
    _listening = true;
}

void TessorScroller::OnDestroy() {
    if (_listening && _scrollRect) {
        // The delegate passed here has an empty body, so removal relies on the target and the name
        // to find the listener. The name must stay equal to the one used in Listen.
        _scrollRect->onValueChanged().RemoveListener(Platform::Delegate<void(Platform::Vector2)>(
            this, "OnScrollRectValueChanged", [](Platform::Vector2) {}));
    }
    _listening = false;
}

// Finds the scroll rectangle, container and layout group, but makes no padders. Until Awake has
// run, RefreshVisibleRange therefore returns without adding cells.
std::shared_ptr<Platform::UI::ScrollRect> TessorScroller::ScrollRect() {
    if (!_scrollRect) {
        _scrollRect = GetComponent<Platform::UI::ScrollRect>();
        if (_scrollRect) {
            _scrollRectTransform = RectTransform::Of(gameObject());
            _container = _scrollRect->content();
            if (_container) {
                _layoutGroup = _container->GetComponent<Platform::UI::HorizontalOrVerticalLayoutGroup>();
            }
        }
    }
    return _scrollRect;
}

// A ReloadData call before the next Update clears the flag, so the list is not rebuilt a second
// time for the same delegate.
void TessorScroller::SetDelegate(const std::shared_ptr<ITessorScrollerDelegate>& value) {
    _delegate = value;
    _reloadData = true;
}

// Prefers the viewport, which may be smaller than the scroller's own rectangle; without either the
// view counts as 0 long.
float TessorScroller::ViewSize() const {
    std::shared_ptr<RectTransform> view = _scrollRect ? _scrollRect->viewport() : nullptr;
    if (!view) {
        view = _scrollRectTransform;
    }
    if (!view) {
        return 0.0f;
    }
    return Vertical() ? view->rect().height : view->rect().width;
}

float TessorScroller::PaddingStart() const noexcept {
    return static_cast<float>(Vertical() ? padding.top : padding.left);
}

float TessorScroller::PaddingEnd() const noexcept {
    return static_cast<float>(Vertical() ? padding.bottom : padding.right);
}

// The container's length includes both paddings. A container of 1000 in a view of 300 gives 700;
// content shorter than the view gives 0.
float TessorScroller::ScrollSize() const {
    if (!_container) {
        return 0.0f;
    }
    const float length = Vertical() ? _container->rect().height : _container->rect().width;
    return std::max(0.0f, length - ViewSize());
}

void TessorScroller::Update() {
    if (!_initialized) {
        return;
    }
    if (_updateSpacing) {
        _updateSpacing = false;
        if (_layoutGroup) {
            // Must come before the reload, because Resize reads the gap from the layout group and
            // not from the field.
            _layoutGroup->SetSpacing(spacing);
        }
        // The fraction is taken against the old content length, before the reload changes it:
        // position 350 of 700 becomes 0.5 of the new length. The test for a size of 0 avoids a
        // division by zero.
        const float size = ScrollSize();
        ReloadData(_scrollPosition == 0.0f || size <= 0.0f ? 0.0f : _scrollPosition / size);
        _reloadData = false;
    }
    if (_reloadData) {
        ReloadData(0.0f);
    }
    const float viewSize = ViewSize();
    // A changed view size leads to a new layout only while loop is on; switching loop on or off
    // does so in either case. The position is kept, within the new length.
    if ((loop && _lastScrollRectSize != viewSize) || loop != _lastLoop) {
        Resize(true);
        _lastScrollRectSize = viewSize;
        _lastLoop = loop;
    }
    if (_lastScrollbarVisibility != scrollbarVisibility) {
        ApplyScrollbarVisibility();
        _lastScrollbarVisibility = scrollbarVisibility;
    }
    // Scrolling is judged from the scroll rectangle's velocity once a frame, and the callback runs
    // only when the answer changes.
    const bool moving = _scrollRect && _scrollRect->velocity().magnitude() > 0.0f;
    if (moving != _isScrolling) {
        _isScrolling = moving;
        if (scrollerScrollingChanged) {
            scrollerScrollingChanged(*this, moving);
        }
    }
}

void TessorScroller::ReloadData(float scrollPositionFactor) {
    // Resize(false) below sets _scrollPosition to 0, so the old position has to be saved first for
    // the negative factor.
    const float remembered = _scrollPosition;
    _reloadData = false;
    if (_container) {
        _container->gameObject().SetActive(false);
    }
    RecycleAllCells();
    if (Delegate()) {
        Resize(false);
    }
    if (!_scrollRect || !_scrollRectTransform || !_container) {
        _scrollPosition = 0.0f;
        return;
    }
    const float size = ScrollSize();
    if (scrollPositionFactor < 0.0f) {
        // A list that shrank meanwhile cannot keep a position past its new end.
        _scrollPosition = std::clamp(remembered, 0.0f, size);
        SetScrollRectPosition(size > 0.0f ? _scrollPosition / size : 0.0f);
    } else {
        // The start of the last cell caps the position, so a reload does not begin beyond it. With
        // offsets 100, 210, 320 and a last size of 110 the cap is 210; an empty list gives 0.
        float lastCellStart = 0.0f;
        if (const std::size_t n = _cellViewOffsetArray.Count(); n > 0) {
            lastCellStart = _cellViewOffsetArray[n - 1] - _cellViewSizeArray[n - 1];
        }
        _scrollPosition = std::clamp(scrollPositionFactor * size, 0.0f, std::max(0.0f, lastCellStart));
        SetScrollRectPosition(scrollPositionFactor);
    }
    _container->gameObject().SetActive(true);
    RefreshVisibleRange();
}

void TessorScroller::SetScrollRectPosition(float factor) {
    if (Vertical()) {
        _scrollRect->SetVerticalNormalizedPosition(1.0f - factor);
    } else {
        _scrollRect->SetHorizontalNormalizedPosition(factor);
    }
}

// Each size but the first includes the gap before its cell, and each offset is the end of its
// cell. Three cells of 100 with a gap of 10 give sizes 100, 110, 110 and offsets 100, 210, 320.
// The binary searches in RefreshVisibleRange need these offsets in ascending order, so the
// delegate must not give negative sizes.
void TessorScroller::Resize(bool keepPosition) {
    const float kept = _scrollPosition;
    _cellViewSizeArray.Clear();
    _cellViewOffsetArray.Clear();
    auto source = Delegate();
    const int count = source ? std::max(0, source->GetNumberOfCells(*this)) : 0;
    const float gap = _layoutGroup ? _layoutGroup->spacing() : spacing;
    float offset = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float size = source->GetCellViewSize(*this, i) + (i == 0 ? 0.0f : gap);
        _cellViewSizeArray.Add(size);
        offset += size;
        _cellViewOffsetArray.Add(offset);
    }
    if (_container) {
        _container->SetSizeWithCurrentAnchors(Vertical() ? Platform::UI::Axis::Vertical
                                                         : Platform::UI::Axis::Horizontal,
                                              offset + PaddingStart() + PaddingEnd());
    }
    // The active cells show the old data. Were they kept, RefreshVisibleRange would leave them as
    // they are whenever the new range equals the old one.
    RecycleAllCells();
    // ScrollSize already reflects the container length set above, so a kept position is held
    // within the new content.
    _scrollPosition = keepPosition ? std::clamp(kept, 0.0f, ScrollSize()) : 0.0f;
    RefreshVisibleRange();
    ApplyScrollbarVisibility();
}

void TessorScroller::ApplyScrollbarVisibility() {
    if (!_scrollbar) {
        return;
    }
    bool show = true;
    switch (scrollbarVisibility) {
    case ScrollbarVisibilityEnum::OnlyIfNeeded:
        show = ScrollSize() > 0.0f;
        break;
    case ScrollbarVisibilityEnum::Always:
        show = true;
        break;
    case ScrollbarVisibilityEnum::Never:
        show = false;
        break;
    }
    if (_scrollbar->gameObject().activeSelf() != show) {
        _scrollbar->gameObject().SetActive(show);
    }
}

void TessorScroller::OnScrollRectValueChanged(Platform::Vector2 value) {
    const float size = ScrollSize();
    _scrollPosition = Vertical() ? (1.0f - value.y) * size : value.x * size;
    // The callback sees the new position but still the old set of cells, as the range is refreshed
    // after it.
    if (scrollerScrolled) {
        scrollerScrolled(*this, value, _scrollPosition);
    }
    RefreshVisibleRange();
}

void TessorScroller::RefreshVisibleRange() {
    if (!_container || !_firstPadder || !_lastPadder) {
        return;
    }
    const int count = static_cast<int>(_cellViewOffsetArray.Count());
    if (count == 0 || !Delegate()) {
        RecycleAllCells();
        _activeCellViewsStartIndex = 0;
        _activeCellViewsEndIndex = -1;
        SetPadderLength(*_firstPadder, 0.0f);
        SetPadderLength(*_lastPadder, 0.0f);
        return;
    }
    // The view in cell coordinates: the running offsets start after the leading padding.
    const float from = std::clamp(_scrollPosition, 0.0f, ScrollSize()) - PaddingStart();
    // With leading padding the view can begin below 0 in these coordinates; a padding of 20 at
    // position 0 gives -20, and the search then yields cell 0.
    const float to = from + ViewSize();
    const float* offsets = _cellViewOffsetArray.begin();
    // The first cell whose end lies past the view's start: with offsets 100, 210, 320 a start of
    // 100 gives cell 1, since cell 0 ends exactly there. The cap keeps the last cell when the view
    // starts in the trailing padding.
    const int start =
        std::min(count - 1, static_cast<int>(std::upper_bound(offsets, offsets + count, from) - offsets));
    // The first cell whose end reaches the view's end. A view from 100 to 210 gives cell 1 here
    // too, so the cell after it is not created yet.
    const int end =
        std::max(start, std::min(count - 1,
                                 static_cast<int>(std::lower_bound(offsets, offsets + count, to) - offsets)));
    // Most small scroll steps stay within the same range and stop here. The count test lets a
    // range that got no cells from the delegate be tried again.
    if (start == _activeCellViewsStartIndex && end == _activeCellViewsEndIndex &&
        _activeCellViews.Count() > 0) {
        return;
    }

    // Leaving cells are recycled before new ones are added, so GetCellView can hand them out
    // again. Going from 2..5 to 4..8 recycles 2 and 3 and then adds 6, 7 and 8; a jump to a
    // distant range empties the list and fills it afresh.
    while (_activeCellViews.Count() > 0 && _activeCellViews[0]->cellIndex < start) {
        RecycleCellView(_activeCellViews[0]);
    }
    while (_activeCellViews.Count() > 0 && _activeCellViews[_activeCellViews.Count() - 1]->cellIndex > end) {
        RecycleCellView(_activeCellViews[_activeCellViews.Count() - 1]);
    }
    if (_activeCellViews.Count() == 0) {
        for (int i = start; i <= end; ++i) {
            AddCellView(i, false);
        }
    } else {
        const int first = _activeCellViews[0]->cellIndex;
        const int last = _activeCellViews[_activeCellViews.Count() - 1]->cellIndex;
        // Counts down because each cell goes in at the front; this keeps the active list in
        // ascending index order, which the trimming above depends on.
        for (int i = first - 1; i >= start; --i) {
            AddCellView(i, true);
        }
        for (int i = last + 1; i <= end; ++i) {
            AddCellView(i, false);
        }
    }
    _activeCellViewsStartIndex = start;
    _activeCellViewsEndIndex = end;

    const float gap = _layoutGroup ? _layoutGroup->spacing() : spacing;
    // The padder ends where the cell before the range ends, and the layout group adds the gap
    // after it. For start 1 in the example of Resize that is 210 - 110 = 100, and the cell begins
    // at 110.
    SetPadderLength(*_firstPadder, offsets[start] - _cellViewSizeArray[static_cast<std::size_t>(start)]);
    // One gap is taken off because the layout group puts it before this padder: for end 1 that is
    // 320 - 210 - 10 = 100. With the last cell in view the result is not above 0 and the padder is
    // switched off.
    SetPadderLength(*_lastPadder, offsets[count - 1] - offsets[end] - gap);
    Platform::UI::LayoutRebuilder::MarkLayoutForRebuild(*_container);
}

void TessorScroller::SetPadderLength(LayoutElement& padder, float length) {
    // The layout group adds its spacing beside an active padder, which the offsets already count.
    const bool show = length > 0.0f;
    SetCellLength(padder, show ? length : 0.0f);
    if (padder.gameObject().activeSelf() != show) {
        padder.gameObject().SetActive(show);
    }
}

void TessorScroller::SetCellLength(LayoutElement& element, float length) {
    if (Vertical()) {
        element.SetMinHeight(length);
    } else {
        element.SetMinWidth(length);
    }
}

void TessorScroller::AddCellView(int cellIndex, bool atStart) {
    auto source = Delegate();
    const int count = static_cast<int>(_cellViewSizeArray.Count());
    if (!source || count == 0) {
        return;
    }
    // RefreshVisibleRange passes indices below the count, so the remainder leaves them unchanged.
    const int dataIndex = cellIndex % count;
    auto cellView = source->GetCellView(*this, dataIndex, cellIndex);
    if (!cellView) {
        VIDazedize::Utils::CustomLogger::LogError(this, "The delegate gave no cell view");
        return;
    }
    // Set after the delegate returns, because a pooled cell comes back with both indices at 0.
    // While it prepares the cell, the delegate must use the indices it was given as arguments.
    cellView->cellIndex = cellIndex;
    cellView->dataIndex = dataIndex;
    cellView->active = true;
    Platform::Transform& t = cellView->transform();
    if (t.parent() != &_container->transform()) {
        t.SetParent(&_container->transform(), false);
    }
    t.SetLocalScale(Platform::Vector3::one());
    auto element = cellView->GetComponent<LayoutElement>();
    if (!element) {
        element = cellView->gameObject().AddComponent<LayoutElement>();
    }
    // Takes out the gap that Resize folded into the size, as the layout group adds it between
    // children itself: 110 becomes 100 again.
    const float gap = cellIndex == 0 ? 0.0f : (_layoutGroup ? _layoutGroup->spacing() : spacing);
    SetCellLength(*element, _cellViewSizeArray[static_cast<std::size_t>(cellIndex)] - gap);
    if (atStart) {
        t.SetSiblingIndex(_firstPadder->transform().GetSiblingIndex() + 1);
        _activeCellViews.AddStart(cellView);
    } else {
        // Taking the last padder's index pushes that padder one place on, so it stays behind the
        // cells. An inactive padder keeps its place among the siblings, so this also holds while
        // it is hidden.
        t.SetSiblingIndex(_lastPadder->transform().GetSiblingIndex());
        _activeCellViews.Add(cellView);
    }
    if (cellViewVisibilityChanged) {
        cellViewVisibilityChanged(*this, *cellView);
    }
}

std::shared_ptr<TessorScrollerCellView>
TessorScroller::GetCellView(const std::shared_ptr<TessorScrollerCellView>& cellTemplate) {
    if (!cellTemplate) {
        return nullptr;
    }
    for (std::size_t i = 0; i < _recycledCellViews.Count(); ++i) {
        // The first pooled cell with the same identifier is taken, so templates that differ in
        // their parts need different identifiers. The cell still carries what it last showed, and
        // the delegate has to fill it again.
        if (_recycledCellViews[i]->cellIdentifier == cellTemplate->cellIdentifier) {
            auto cellView = _recycledCellViews.RemoveAt(i);
            cellView->gameObject().SetActive(true);
            if (cellViewReused) {
                cellViewReused(*this, *cellView);
            }
            return cellView;
        }
    }
    SceneObject& original = cellTemplate->gameObject();
    // A template that sits in the scene never shows as a cell itself.
    if (original.activeInHierarchy()) {
        original.SetActive(false);
    }
    Platform::Transform* parent = _container ? &_container->transform() : &transform();
    auto clone = Platform::Instantiate(original, parent, false);
    if (!clone) {
        return nullptr;
    }
    // The template was switched off above or already inactive in the scene, and the clone copies
    // that state.
    clone->SetActive(true);
    auto cellView = clone->GetComponent<TessorScrollerCellView>();
    if (!cellView) {
        return nullptr;
    }
    cellView->transform().SetLocalPosition(Platform::Vector3::zero());
    cellView->transform().SetLocalRotation(Platform::Quaternion::identity());
    if (cellViewInstantiated) {
        cellViewInstantiated(*this, *cellView);
    }
    return cellView;
}

void TessorScroller::RecycleCellView(const std::shared_ptr<TessorScrollerCellView>& cellView) {
    // Held here: the list below may hold the last other reference.
    std::shared_ptr<TessorScrollerCellView> keep = cellView;
    // Runs while the cell still has its indices and is in the active list;
    // cellViewVisibilityChanged below runs after the reset, with active false.
    if (cellViewWillRecycle) {
        cellViewWillRecycle(*this, *keep);
    }
    keep->gameObject().SetActive(false);
    _activeCellViews.Remove(keep);
    _recycledCellViews.Add(keep);
    if (_recycledCellViewContainer) {
        keep->transform().SetParent(&_recycledCellViewContainer->transform(), false);
    }
    keep->cellIndex = 0;
    keep->dataIndex = 0;
    keep->active = false;
    if (cellViewVisibilityChanged) {
        cellViewVisibilityChanged(*this, *keep);
    }
}

void TessorScroller::RecycleAllCells() {
    while (_activeCellViews.Count() > 0) {
        // RecycleCellView removes the cell from the active list, so the loop reads index 0 again
        // until the list is empty.
        RecycleCellView(_activeCellViews[0]);
    }
    _activeCellViewsStartIndex = 0;
    // An end below the start stands for an empty range and cannot equal a computed one, whose end
    // is at least its start.
    _activeCellViewsEndIndex = -1;
}

std::shared_ptr<TessorScrollerCellView> TessorScroller::GetCellViewAtDataIndex(int dataIndex) const {
    for (const auto& cellView : _activeCellViews) {
        if (cellView->dataIndex == dataIndex) {
            return cellView;
        }
    }
    return nullptr;
}

// Leaves the range and the sizes alone; a changed count or cell length needs ReloadData. The loop
// walks the live list, so a cell's RefreshCellView must not add or recycle cells.
void TessorScroller::RefreshActiveCellViews() {
    for (const auto& cellView : _activeCellViews) {
        cellView->RefreshCellView();
    }
}

} // namespace TessorUI::TessorScroller
