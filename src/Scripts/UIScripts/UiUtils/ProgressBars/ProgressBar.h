#pragma once

#include "Platform/Scene/Cloneable.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/BaseProgressBar.h"

#include <memory>

namespace Platform {
class Material;
}

namespace Platform::UI {
class Image;
} // namespace Platform::UI

namespace ZiBPlatform::UI::Utils {

// A straight bar: the value, clamped to 0..1, maps onto the fill amount between a start and an end.
// Writing v: start = startValue, plus startOffsetValue once the bar held a positive value before the write
// (so a bar that has begun shows at least the offset); an end below the start is raised to it for good;
// fill = start + clamp(v, 0, 1) x (end - start), written to each of the two fill images that is set.
//
// Owned by its scene object, which also holds the fill images (the bar only points at them); main thread
// only.
class ProgressBar : public Platform::Cloneable<ProgressBar, BaseProgressBar> {
public:
    // The key of the plain bar's template: a rectangle with a background image and, over it, a fill image
    // filled horizontally from the left.
    static constexpr const char* TemplateKey = "ProgressBar";
    // Registers the template "ProgressBar".
    static void RegisterTemplate();

    ProgressBar() = default;

    float Value() const override { return _value; }
    void SetValue(float value) override;
    // The material the fill image is drawn with (a glow); null for the plain look. Nothing without a fill.
    void SetFillMaterial(std::shared_ptr<Platform::Material> material);
    // Writes the held value again, as an edit of the bar's fields does: a template builder calls it once
    // the fields are set, so the images show the value from the start.
    virtual void OnValidate();

    // --- set on the template
    const std::shared_ptr<Platform::UI::Image>& ProgressFillImage() const noexcept {
        return _progressFillImage;
    }
    void SetProgressFillImage(std::shared_ptr<Platform::UI::Image> image) {
        _progressFillImage = std::move(image);
    }
    const std::shared_ptr<Platform::UI::Image>& ProgressFillSlicedImage() const noexcept {
        return _progressFillSlicedImage;
    }
    void SetProgressFillSlicedImage(std::shared_ptr<Platform::UI::Image> image) {
        _progressFillSlicedImage = std::move(image);
    }
    float StartOffsetValue() const noexcept { return _startOffsetValue; }
    void SetStartOffsetValue(float value) noexcept { _startOffsetValue = value; }
    float StartValue() const noexcept { return _startValue; }
    void SetStartValue(float value) noexcept { _startValue = value; }
    float EndValue() const noexcept { return _endValue; }
    void SetEndValue(float value) noexcept { _endValue = value; }

protected:
    // Fill images inside the copied tree are the copy's.
    void AfterClone(const Platform::CloneMap& map) override;

private:
    std::shared_ptr<Platform::UI::Image> _progressFillImage;
    std::shared_ptr<Platform::UI::Image> _progressFillSlicedImage;
    float _value = 0.0f;
    float _startOffsetValue = 0.0f;
    float _startValue = 0.0f;
    float _endValue = 1.0f;
};

} // namespace ZiBPlatform::UI::Utils
