#pragma once

#include "Platform/Scene/Cloneable.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"

#include <memory>
#include <string>

namespace Platform::UI {
class RectTransform;
class Text;
} // namespace Platform::UI

namespace ZiBPlatform::UI::Utils {

// A straight bar with a thumb that rides on the end of the fill: after each write the thumb's world
// position is start + (end - start) x clamp(value, 0, 1), between two marker rectangles. The layout may
// still move those markers in the first frame, so one frame after the bar starts it writes its own value
// again and the thumb lands where the settled layout puts it.
//
// Owned by its scene object, which holds the thumb, the two markers and the label; main thread only.
class ProgressBarWithValueThumb : public Platform::Cloneable<ProgressBarWithValueThumb, ProgressBar> {
public:
    ProgressBarWithValueThumb() = default;

    void SetValue(float value) override;
    // Writes the text into the value label (when one is set).
    void SetProgressValueText(std::string text);
    // Shows or hides the thumb.
    void SetProgressThumbActive(bool active);

    // --- set on the template
    void SetProgressPositionStart(std::shared_ptr<Platform::UI::RectTransform> rect) {
        _progressPositionStart = std::move(rect);
    }
    void SetProgressPositionEnd(std::shared_ptr<Platform::UI::RectTransform> rect) {
        _progressPositionEnd = std::move(rect);
    }
    void SetProgressThumb(std::shared_ptr<Platform::UI::RectTransform> rect) {
        _progressThumb = std::move(rect);
    }
    void SetProgressValue(std::shared_ptr<Platform::UI::Text> text) { _progressValue = std::move(text); }
    const std::shared_ptr<Platform::UI::RectTransform>& ProgressThumb() const noexcept {
        return _progressThumb;
    }
    const std::shared_ptr<Platform::UI::Text>& ProgressValue() const noexcept { return _progressValue; }

protected:
    void Start() override;
    // The thumb, the markers and the label inside the copied tree are the copy's.
    void AfterClone(const Platform::CloneMap& map) override;

private:
    void PlaceThumb();

    std::shared_ptr<Platform::UI::RectTransform> _progressPositionStart;
    std::shared_ptr<Platform::UI::RectTransform> _progressPositionEnd;
    std::shared_ptr<Platform::UI::RectTransform> _progressThumb;
    std::shared_ptr<Platform::UI::Text> _progressValue;
};

} // namespace ZiBPlatform::UI::Utils
