#pragma once

#include "Platform/Scene/Cloneable.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tween/AnimationCurve.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/BaseProgressBar.h"

#include <memory>
#include <vector>

namespace Platform::UI {
class Image;
class RectTransform;
} // namespace Platform::UI

namespace ZiBPlatform::UI::Utils {

class ProgressBarMarker;

// A bar along a curved shape with evenly spaced step markers that light up as steps are reached. The fill
// follows the straight bar's rule (see ProgressBar). SetupProgressBar makes the markers from the marker
// templates under the container, spreads them from its left edge to its right, their heights following
// the shape curve (evaluated over 0..1) from its bottom edge, and lights the first ones; it can then run
// the fill on to a later marker and pop that one in.
//
// Owned by its scene object, which holds the images, the container and (there) the markers; the marker
// templates are live objects that are copied, active flag included, so keep them active under an inactive
// holder. Main thread only. Disabling the bar kills its fill tween where it is and cancels a fill animation
// still waiting for its delay; the set-up task then ends as cancelled.
class ProgressBarCurvy : public Platform::Cloneable<ProgressBarCurvy, BaseProgressBar> {
public:
    ProgressBarCurvy() = default;

    float Value() const override { return _value; }
    // The straight bar's fill rule.
    void SetValue(float value) override;
    // Writes the held value again, as an edit of the bar's fields does (see ProgressBar::OnValidate).
    virtual void OnValidate();

    // Sets up `markers` markers. A negative prevAmount shows progressAmount at once; otherwise the bar
    // shows prevAmount, then after `delay` game seconds runs the fill from marker prevAmount to marker
    // progressAmount over `duration` seconds and pops that marker in. Set up each bar with one marker
    // count, of at least two (one marker has no spacing: it sits at the left edge); when progressAmount
    // is 2 or more, prevAmount is at least 1. A failure (no container, no marker template, a prevAmount
    // without a marker) ends the task with that failure.
    Platform::Task<> SetupProgressBar(int markers, int progressAmount, int prevAmount, float duration,
                                      float delay);
    // Pops in the last marker's reached look; without markers it logs the failure and changes nothing.
    void SetCompleteVisuals();

    const std::vector<std::shared_ptr<ProgressBarMarker>>& Markers() const noexcept { return _markers; }
    // Each marker's fraction along the bar.
    const std::vector<float>& MarkersPosX() const noexcept { return _markersPosX; }

    // --- set on the template
    void SetProgressFillImage(std::shared_ptr<Platform::UI::Image> image) {
        _progressFillImage = std::move(image);
    }
    void SetProgressFillSlicedImage(std::shared_ptr<Platform::UI::Image> image) {
        _progressFillSlicedImage = std::move(image);
    }
    const Platform::AnimationCurve& ProgressBarShape() const noexcept { return _progressBarShape; }
    void SetProgressBarShape(Platform::AnimationCurve shape) { _progressBarShape = std::move(shape); }
    void SetMarkerContainer(std::shared_ptr<Platform::UI::RectTransform> container) {
        _markerContainer = std::move(container);
    }
    void SetStartMarker(std::shared_ptr<ProgressBarMarker> marker) { _startMarker = std::move(marker); }
    void SetProgressMarker(std::shared_ptr<ProgressBarMarker> marker) { _progressMarker = std::move(marker); }
    void SetGoalMarker(std::shared_ptr<ProgressBarMarker> marker) { _goalMarker = std::move(marker); }
    float StartOffsetValue() const noexcept { return _startOffsetValue; }
    void SetStartOffsetValue(float value) noexcept { _startOffsetValue = value; }
    float StartValue() const noexcept { return _startValue; }
    void SetStartValue(float value) noexcept { _startValue = value; }
    float EndValue() const noexcept { return _endValue; }
    void SetEndValue(float value) noexcept { _endValue = value; }

protected:
    void OnDisable() override;
    // References into the copied tree are the copy's; markers made outside it are not carried over.
    void AfterClone(const Platform::CloneMap& map) override;

private:
    static Platform::Task<> Setup(std::shared_ptr<ProgressBarCurvy> self, int markers, int progressAmount,
                                  int prevAmount, float duration, float delay);
    static Platform::Task<> FillAnimation(std::shared_ptr<ProgressBarCurvy> self, int prevVal, int progress,
                                          float time, float delay);
    void SetupMarkers(int count, int progress);
    std::shared_ptr<ProgressBarMarker> MakeMarker(const std::shared_ptr<ProgressBarMarker>& original,
                                                  const char* field);
    void LayOutMarkers();
    void ShowProgress(int progress);
    float PositionAt(int index) const;

    std::shared_ptr<Platform::UI::Image> _progressFillImage;
    std::shared_ptr<Platform::UI::Image> _progressFillSlicedImage;
    Platform::AnimationCurve _progressBarShape;
    std::shared_ptr<Platform::UI::RectTransform> _markerContainer;
    std::shared_ptr<ProgressBarMarker> _startMarker;
    std::shared_ptr<ProgressBarMarker> _progressMarker;
    std::shared_ptr<ProgressBarMarker> _goalMarker;
    float _value = 0.0f;
    float _startOffsetValue = 0.0f;
    float _startValue = 0.0f;
    float _endValue = 1.0f;
    std::vector<std::shared_ptr<ProgressBarMarker>> _markers;
    std::vector<float> _markersPosX;
    // Cancelled (and renewed) when the bar is disabled: ends a fill animation still waiting.
    Platform::FreshOnCopy<Platform::CancellationTokenSource> _animations;
};

} // namespace ZiBPlatform::UI::Utils
