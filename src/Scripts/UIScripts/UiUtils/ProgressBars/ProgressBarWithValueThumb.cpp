/*
 * Moves a thumb along a straight progress bar as its value changes. Each write goes to the base
 * bar first, then the thumb is placed from the stored value. Missing or destroyed parts are
 * skipped.
 */
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBarWithValueThumb.h"

#include "Core/TalvirUtils/SceneObjectUtils.h"
#include "Platform/Runtime/Mathf.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace ZiBPlatform::UI::Utils {

namespace {

bool Usable(const std::shared_ptr<Platform::UI::RectTransform>& rect) {
    return rect && !rect->IsDestroyed();
}

} // namespace

void ProgressBarWithValueThumb::SetValue(float value) {
    // The base must store the value first, because PlaceThumb reads it back through Value().
    ProgressBar::SetValue(value);
    PlaceThumb();
}

void ProgressBarWithValueThumb::PlaceThumb() {
    if (!Usable(_progressThumb) || !Usable(_progressPositionStart) || !Usable(_progressPositionEnd)) {
        return;
    }
    Platform::Vector3 start = _progressPositionStart->transform().position();
    Platform::Vector3 end = _progressPositionEnd->transform().position();
    // With markers at x 100 and 300, a value of 0.25 puts the thumb at 150, and 1.4 is clamped to
    // 300.
    _progressThumb->transform().SetPosition(start + (end - start) * Platform::Mathf::Clamp01(Value()));
}

void ProgressBarWithValueThumb::SetProgressValueText(std::string text) {
    if (_progressValue && !_progressValue->IsDestroyed()) {
        _progressValue->SetText(std::move(text));
    }
}

void ProgressBarWithValueThumb::SetProgressThumbActive(bool active) {
    if (Usable(_progressThumb)) {
        VIDazedize::Utils::SceneObjectUtils::SetActive(*_progressThumb, active);
    }
}

void ProgressBarWithValueThumb::Start() {
    // The delayed callback holds only a weak pointer, so it does not keep the bar alive and does
    // nothing if the bar is gone by then.
    std::weak_ptr<Platform::Component> weak = SharedFromThis();
    VIDazedize::Utils::SceneObjectUtils::CallXFramesLater(this, [weak] {
        auto self = std::static_pointer_cast<ProgressBarWithValueThumb>(weak.lock());
        if (self && !self->IsDestroyed()) {
            self->SetValue(self->Value());
        }
    });
}

void ProgressBarWithValueThumb::AfterClone(const Platform::CloneMap& map) {
    ProgressBar::AfterClone(map);
    map.Remap(_progressPositionStart);
    map.Remap(_progressPositionEnd);
    map.Remap(_progressThumb);
    map.Remap(_progressValue);
}

} // namespace ZiBPlatform::UI::Utils
