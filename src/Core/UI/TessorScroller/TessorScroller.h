#pragma once

#include "Core/UI/TessorScroller/ITessorScrollerDelegate.h"
#include "Core/UI/TessorScroller/SmallList.h"
#include "Core/UI/TessorScroller/TessorScrollerCellView.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Scene/Component.h"
#include "Platform/UI/LayoutGroup.h"

#include <functional>
#include <memory>
#include <vector>

namespace Platform::UI {
class LayoutElement;
class RectTransform;
class ScrollRect;
class Scrollbar;
} // namespace Platform::UI

namespace TessorUI::TessorScroller {

enum class ScrollDirectionEnum { Vertical = 0, Horizontal = 1 };
enum class ScrollbarVisibilityEnum { OnlyIfNeeded = 0, Always = 1, Never = 2 };
enum class TweenType {
    Immediate = 0,
    Linear = 1,
    Spring = 2,
    EaseInQuad = 3,
    EaseOutQuad = 4,
    EaseInOutQuad = 5,
    EaseInCubic = 6,
    EaseOutCubic = 7,
    EaseInOutCubic = 8,
    EaseInQuart = 9,
    EaseOutQuart = 10,
    EaseInOutQuart = 11,
    EaseInQuint = 12,
    EaseOutQuint = 13,
    EaseInOutQuint = 14,
    EaseInSine = 15,
    EaseOutSine = 16,
    EaseInOutSine = 17,
    EaseInExpo = 18,
    EaseOutExpo = 19,
    EaseInOutExpo = 20,
    EaseInCirc = 21,
    EaseOutCirc = 22,
    EaseInOutCirc = 23,
    EaseInBounce = 24,
    EaseOutBounce = 25,
    EaseInOutBounce = 26,
    EaseInBack = 27,
    EaseOutBack = 28,
    EaseInOutBack = 29,
    EaseInElastic = 30,
    EaseOutElastic = 31,
    EaseInOutElastic = 32,
};

// A virtualised list beside a scroll rectangle: it asks its delegate how many cells there are and how long
// each is, keeps one scene object per visible cell under its container, fills the space of the cells out of
// view with two padders, and recycles cells that leave the view for the ones that enter it, by cell
// identifier. Sizes and running offsets live in flat float lists, so the visible range is a binary search.
// Once the pool and the lists have grown to the view's needs, scrolling allocates nothing.
//
// Owned by the scroll rectangle's object; main thread only. The scroll rectangle, the container and the
// padders belong to the hierarchy; the delegate is held weakly (normally a component on the same object).
// Visible cells sit under the container, pooled ones under the inactive "Recycled Cells".
//
// Looping, snapping and tweened jumps are not driven: the settings are kept so a template can carry them.
class TessorScroller : public Platform::Component {
public:
    using CellViewCallback = std::function<void(TessorScroller&, TessorScrollerCellView&)>;

    TessorScroller() = default;

    // --- set on the template
    ScrollDirectionEnum scrollDirection = ScrollDirectionEnum::Vertical;
    float spacing = 0.0f;
    Platform::UI::RectOffset padding;
    bool loop = false;
    bool loopWhileDragging = true;
    float maxVelocity = 0.0f;
    ScrollbarVisibilityEnum scrollbarVisibility = ScrollbarVisibilityEnum::OnlyIfNeeded;
    bool snapping = false;
    float snapVelocityThreshold = 0.0f;
    float snapWatchOffset = 0.0f;
    float snapJumpToOffset = 0.0f;
    float snapCellCenterOffset = 0.0f;
    bool snapUseCellSpacing = false;
    TweenType snapTweenType = TweenType::Immediate;
    float snapTweenTime = 0.0f;
    bool snapWhileDragging = false;
    CellViewCallback cellViewVisibilityChanged;
    CellViewCallback cellViewWillRecycle;
    std::function<void(TessorScroller&, Platform::Vector2 value, float scrollPosition)> scrollerScrolled;
    std::function<void(TessorScroller&, int cellIndex, int dataIndex, TessorScrollerCellView*)>
        scrollerSnapped;
    std::function<void(TessorScroller&, bool scrolling)> scrollerScrollingChanged;
    std::function<void(TessorScroller&, bool tweening)> scrollerTweeningChanged;
    CellViewCallback cellViewInstantiated;
    CellViewCallback cellViewReused;
    // Adopt the scroll rectangle's content as the container, with cell templates that sit in the scene.
    bool keepExistingContent = false;
    std::vector<std::shared_ptr<TessorScrollerCellView>> localCellViewTemplates;

    bool IsScrolling() const noexcept { return _isScrolling; }
    bool IsTweening() const noexcept { return _isTweening; }

    std::shared_ptr<ITessorScrollerDelegate> Delegate() const { return _delegate.lock(); }
    // Stores the delegate; the list reloads, to its start, at the next frame.
    void SetDelegate(const std::shared_ptr<ITessorScrollerDelegate>& value);

    // Rebuilds the visible cells: 0 goes to the start, up to 1 to that fraction of the content, any negative
    // value keeps the current position.
    void ReloadData(float scrollPositionFactor = 0.0f);
    // A cell for the template: a pooled one with its identifier, or a new clone.
    std::shared_ptr<TessorScrollerCellView>
    GetCellView(const std::shared_ptr<TessorScrollerCellView>& cellTemplate);
    // The first visible cell showing the data index; null when it is out of view.
    std::shared_ptr<TessorScrollerCellView> GetCellViewAtDataIndex(int dataIndex) const;
    // Set up on first use, so a delegate may use the scroller before its start-up ran.
    std::shared_ptr<Platform::UI::ScrollRect> ScrollRect();
    void RefreshActiveCellViews();

    // Marks a spacing change made after start-up: applied, keeping the relative position, next frame.
    void SetSpacing(float value) {
        spacing = value;
        _updateSpacing = true;
    }
    float ScrollPosition() const noexcept { return _scrollPosition; }
    // The content length beyond the view, at least 0.
    float ScrollSize() const;
    int NumberOfCells() const { return static_cast<int>(_cellViewSizeArray.Count()); }
    int ActiveCellViewsStartIndex() const noexcept { return _activeCellViewsStartIndex; }
    int ActiveCellViewsEndIndex() const noexcept { return _activeCellViewsEndIndex; }
    const SmallList<std::shared_ptr<TessorScrollerCellView>>& ActiveCellViews() const noexcept {
        return _activeCellViews;
    }
    std::size_t RecycledCellViewCount() const noexcept { return _recycledCellViews.Count(); }
    const std::shared_ptr<Platform::UI::RectTransform>& Container() const noexcept { return _container; }
    const std::shared_ptr<Platform::UI::LayoutElement>& FirstPadder() const noexcept { return _firstPadder; }
    const std::shared_ptr<Platform::UI::LayoutElement>& LastPadder() const noexcept { return _lastPadder; }
    const std::shared_ptr<Platform::UI::RectTransform>& RecycledCellViewContainer() const noexcept {
        return _recycledCellViewContainer;
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Vertical() const noexcept { return scrollDirection == ScrollDirectionEnum::Vertical; }
    float ViewSize() const;
    float PaddingStart() const noexcept;
    float PaddingEnd() const noexcept;
    void ConfigureLayoutGroup();
    void Resize(bool keepPosition);
    void ApplyScrollbarVisibility();
    void OnScrollRectValueChanged(Platform::Vector2 value);
    void RefreshVisibleRange();
    void AddCellView(int cellIndex, bool atStart);
    void RecycleCellView(const std::shared_ptr<TessorScrollerCellView>& cellView);
    void RecycleAllCells();
    void SetPadderLength(Platform::UI::LayoutElement& padder, float length);
    void SetCellLength(Platform::UI::LayoutElement& element, float length);
    void SetScrollRectPosition(float factor);
    void Listen();

    bool _isScrolling = false;
    bool _isTweening = false;
    bool _initialized = false;
    bool _updateSpacing = false;
    std::shared_ptr<Platform::UI::ScrollRect> _scrollRect;
    std::shared_ptr<Platform::UI::RectTransform> _scrollRectTransform;
    std::shared_ptr<Platform::UI::Scrollbar> _scrollbar;
    std::shared_ptr<Platform::UI::RectTransform> _container;
    std::shared_ptr<Platform::UI::HorizontalOrVerticalLayoutGroup> _layoutGroup;
    std::weak_ptr<ITessorScrollerDelegate> _delegate;
    bool _reloadData = false;
    bool _refreshActive = false;
    SmallList<std::shared_ptr<TessorScrollerCellView>> _recycledCellViews;
    std::shared_ptr<Platform::UI::LayoutElement> _firstPadder;
    std::shared_ptr<Platform::UI::LayoutElement> _lastPadder;
    std::shared_ptr<Platform::UI::RectTransform> _recycledCellViewContainer;
    SmallList<float> _cellViewSizeArray;
    SmallList<float> _cellViewOffsetArray;
    float _scrollPosition = 0.0f;
    SmallList<std::shared_ptr<TessorScrollerCellView>> _activeCellViews;
    int _activeCellViewsStartIndex = 0;
    int _activeCellViewsEndIndex = -1;
    float _lastScrollRectSize = 0.0f;
    bool _lastLoop = false;
    ScrollbarVisibilityEnum _lastScrollbarVisibility = ScrollbarVisibilityEnum::OnlyIfNeeded;
    bool _listening = false;
};

} // namespace TessorUI::TessorScroller
