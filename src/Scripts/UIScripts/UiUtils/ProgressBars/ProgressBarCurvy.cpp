/*
 * Runs a bar whose step markers sit along a curve, and animates its fill from one marker to
 * another. Setting up builds or reuses the markers, lays them out, then shows the starting
 * progress by lighting markers and writing the matching fill. When a previous amount is given, a
 * coroutine then waits, tweens the fill and pops in the target marker. Progress counts from 1
 * while the marker lists count from 0, so progress p belongs to index p - 1. The marker list and
 * the position list must keep the same length and order.
 */
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBarCurvy.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/StraightFill.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/SceneObjectUtils.h"
#include "Platform/Runtime/Mathf.h"
#include "Platform/Runtime/RangeExceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBarMarker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace ZiBPlatform::UI::Utils {

using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::SceneObjectUtils;

void ProgressBarCurvy::SetValue(float value) {
    StraightFill{_value, _endValue, _startValue, _startOffsetValue}.Write(value, _progressFillImage,
                                                                          _progressFillSlicedImage);
}

void ProgressBarCurvy::OnValidate() {
    SetValue(_value);
}

void ProgressBarCurvy::OnDisable() {
    BaseProgressBar::OnDisable();
    _animations.Cancel();
    // A cancelled source stays cancelled, so without a new one the next fill would be cancelled as
    // soon as it waited.
    _animations = Platform::CancellationTokenSource();
}

void ProgressBarCurvy::AfterClone(const Platform::CloneMap& map) {
    Cloneable::AfterClone(map);
    map.Remap(_progressFillImage);
    map.Remap(_progressFillSlicedImage);
    map.Remap(_markerContainer);
    map.Remap(_startMarker);
    map.Remap(_progressMarker);
    map.Remap(_goalMarker);
    // The made markers carry over only as a complete set. If one is null or lies outside the
    // copied tree, both lists are emptied together, and the clone builds its own markers at its
    // next set-up.
    bool allCopied = std::all_of(_markers.begin(), _markers.end(), [&map](const auto& marker) {
        return marker && map.CopyOf(marker.get()) != nullptr;
    });
    if (!allCopied) {
        _markers.clear();
        _markersPosX.clear();
        return;
    }
    for (auto& marker : _markers) {
        map.Remap(marker);
    }
}

Platform::Task<> ProgressBarCurvy::SetupProgressBar(int markers, int progressAmount, int prevAmount,
                                                    float duration, float delay) {
    // Hands the coroutine a shared owner by value. It lives in the coroutine's frame and keeps the
    // bar's memory alive across the waits, which a plain "this" would not do.
    return Setup(std::static_pointer_cast<ProgressBarCurvy>(SharedFromThis()), markers, progressAmount,
                 prevAmount, duration, delay);
}

Platform::Task<> ProgressBarCurvy::Setup(std::shared_ptr<ProgressBarCurvy> self, int markers,
                                         int progressAmount, int prevAmount, float duration, float delay) {
    if (!self) {
        throw Platform::InvalidOperationException("The progress bar is not attached to an object.");
    }
    if (prevAmount < 0) {
        // There is no earlier amount to run from, so the final progress shows without a delay or a
        // tween, and its marker does not pop.
        self->SetupMarkers(markers, progressAmount);
        co_return;
    }
    self->SetupMarkers(markers, prevAmount);
    auto fill = FillAnimation(self, prevAmount, progressAmount, duration, delay);
    co_await fill;
}

void ProgressBarCurvy::SetupMarkers(int count, int progress) {
    if (count < 0) {
        throw Platform::ArgumentOutOfRangeException("markers", "A bar cannot have a negative marker count.");
    }
    auto n = static_cast<std::size_t>(count);
    // The same count reuses the markers where they stand, without a new layout. Markers lit
    // earlier stay lit, because showing progress only turns them on.
    if (!_markers.empty() && _markers.size() == n) {
        ShowProgress(progress);
        return;
    }
    if (n > 0 && (!_markerContainer || _markerContainer->IsDestroyed())) {
        throw Platform::InvalidOperationException("The progress bar has no marker container.");
    }
    // Built in a local list, so a template that cannot be copied leaves the bar's current lists as
    // they were.
    std::vector<std::shared_ptr<ProgressBarMarker>> markers(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The start template wins over the goal template when there is a single marker. With both
        // set and four markers, the names are marker_0, marker_1, marker_2 and marker_goal; the
        // middle ones come from the progress template.
        if (i == 0 && _startMarker) {
            markers[i] = MakeMarker(_startMarker, "_startMarker");
            markers[i]->gameObject().SetName(fmt::format("marker_{0}", 0));
        } else if (_goalMarker && i == n - 1) {
            markers[i] = MakeMarker(_goalMarker, "_goalMarker");
            markers[i]->gameObject().SetName("marker_goal");
            break;
        } else {
            markers[i] = MakeMarker(_progressMarker, "_progressMarker");
            markers[i]->gameObject().SetName(fmt::format("marker_{0}", i));
        }
    }
    _markers = std::move(markers);
    // Sized before the layout, which writes the positions by index.
    _markersPosX.assign(n, 0.0f);
    LayOutMarkers();
    ShowProgress(progress);
}

std::shared_ptr<ProgressBarMarker>
ProgressBarCurvy::MakeMarker(const std::shared_ptr<ProgressBarMarker>& original, const char* field) {
    if (!original || original->IsDestroyed()) {
        throw Platform::ArgumentNullException(field);
    }
    auto copy = SceneObjectUtils::AddChild(&_markerContainer->transform(), original->gameObject());
    auto marker = copy ? copy->GetComponent<ProgressBarMarker>() : nullptr;
    if (!marker) {
        throw Platform::InvalidOperationException(std::string("The marker template ") + field +
                                                  " could not be copied.");
    }
    return marker;
}

void ProgressBarCurvy::LayOutMarkers() {
    Platform::Rect area = _markerContainer->rect();
    std::size_t n = _markers.size();
    for (std::size_t j = 0; j < n; ++j) {
        // With one marker (or no width) there is no spacing: it sits at the left edge.
        float t = (n > 1 && area.width != 0.0f) ? static_cast<float>(j) / static_cast<float>(n - 1) : 0.0f;
        // The fraction serves twice: as the place along the container and, later, as the fill
        // value for this marker. With five markers, index 1 gives 1 / 4 = 0.25; in an area with x
        // = -100 and width 200 it sits at -100 + 200 x 0.25 = -50.
        t = Platform::Mathf::Clamp01(t);
        float h = Platform::Mathf::Clamp01(_progressBarShape.Evaluate(t));
        _markers[j]->transform().SetLocalPosition({area.x + area.width * t, area.y + area.height * h, 0.0f});
        _markersPosX[j] = t;
    }
}

void ProgressBarCurvy::ShowProgress(int progress) {
    // Zero progress leaves both the markers and the fill untouched; it does not reset them.
    if (progress == 0) {
        return;
    }
    // Negative progress is raised to 0 before the cast, which would otherwise turn it into a huge
    // count. With five markers, progress 3 lights indexes 0 to 2 and sets the value to 2 / 4 =
    // 0.5. Progress 7 lights all five but leaves the value alone, as index 6 has no position.
    auto lit = std::min(_markers.size(), static_cast<std::size_t>(std::max(progress, 0)));
    for (std::size_t i = 0; i < lit; ++i) {
        _markers[i]->ActivateMarker(false);
    }
    if (progress - 1 >= 0 && static_cast<std::size_t>(progress - 1) < _markersPosX.size()) {
        SetValue(_markersPosX[static_cast<std::size_t>(progress - 1)]);
    }
}

float ProgressBarCurvy::PositionAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _markersPosX.size()) {
        throw Platform::ArgumentOutOfRangeException(
            "index", fmt::format("Marker {0} is outside the bar's {1} markers.", index, _markersPosX.size()));
    }
    return _markersPosX[static_cast<std::size_t>(index)];
}

Platform::Task<> ProgressBarCurvy::FillAnimation(std::shared_ptr<ProgressBarCurvy> self, int prevVal,
                                                 int progress, float time, float delay) {
    if (progress == 0) {
        co_return;
    }
    int index = progress - 1;
    if (index < 0 || static_cast<std::size_t>(index) >= self->_markersPosX.size()) {
        CustomLogger::LogError(self.get(), fmt::format("Index out of range {0}", index));
        co_return;
    }
    // Taken once, before the first wait: disabling the bar replaces the source, and a token read
    // later would belong to the new one and miss that cancellation.
    auto token = self->_animations.Token();
    // Whole milliseconds, as the delay has always been given.
    double wait = static_cast<int>(delay * 1000.0f) / 1000.0;
    auto delayed = Platform::Delay(wait, Platform::TimeBase::Game, token);
    co_await delayed;

    // The first marker has no stretch before it to run along, so it goes straight to the pop.
    // Otherwise, with five markers, going from 2 to 4 tweens the value from 0.25 to 0.75.
    if (index != 0) {
        float from = self->PositionAt(prevVal - 1);
        float to = self->PositionAt(progress - 1);
        ProgressBarCurvy* bar = self.get();
        // The tween holds the bar's life and targets it: it ends with the bar, and disabling the bar kills
        // it.
        auto tween = Platform::Tweens::To<float>(
            *bar, [from] { return from; }, [bar](float value) { bar->SetValue(value); }, to, time);
        auto done = tween->ToTask(token);
        co_await done;
    }
    // Checked again because another set-up may have replaced the marker list while this coroutine
    // was waiting.
    if (static_cast<std::size_t>(index) >= self->_markers.size() || !self->_markers[index]) {
        throw Platform::ArgumentOutOfRangeException("progress", "The bar's markers changed during the fill.");
    }
    self->_markers[static_cast<std::size_t>(index)]->ActivateMarker(true);
}

void ProgressBarCurvy::SetCompleteVisuals() {
    try {
        // Thrown inside the try so that an empty bar and a failing marker end in the same log
        // entry, and the caller sees no standard exception.
        if (_markers.empty() || !_markers.back()) {
            throw Platform::InvalidOperationException("The progress bar has no markers yet.");
        }
        _markers.back()->ActivateMarker(true);
    } catch (const std::exception& error) {
        CustomLogger::LogException(this, error);
    }
}

} // namespace ZiBPlatform::UI::Utils
