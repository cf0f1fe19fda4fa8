/*
 * Implements the straight progress bar and builds its default template. Each value goes through
 * StraightFill, which gets the bar's limits and writes the result to the fill images. The template
 * builder creates the images first, then attaches the bar, hands it the fill and has it write its
 * held value.
 */
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/StraightFill.h"

#include "Platform/Runtime/Color.h"
#include "Platform/Runtime/Mathf.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"

namespace ZiBPlatform::UI::Utils {

namespace {

// A child rectangle that covers its parent's.
std::shared_ptr<Platform::UI::Image> AddStretchedImage(const std::shared_ptr<Platform::SceneObject>& parent,
                                                       const char* name) {
    // Anchors at the parent's opposite corners make the child follow the parent's size. The size
    // delta is added to that, so zero leaves no margin.
    auto child = Platform::SceneObject::Create(name, &parent->transform());
    auto rect = child->AddComponent<Platform::UI::RectTransform>();
    rect->SetAnchorMin(Platform::Vector2::zero());
    rect->SetAnchorMax(Platform::Vector2::one());
    rect->SetSizeDelta(Platform::Vector2::zero());
    return child->AddComponent<Platform::UI::Image>();
}

} // namespace

void ProgressBar::SetFillMaterial(std::shared_ptr<Platform::Material> material) {
    // Only the plain fill image gets the material; the sliced one keeps its own.
    if (_progressFillImage) {
        _progressFillImage->SetMaterial(std::move(material));
    }
}

void ProgressBar::SetValue(float value) {
    // All four limits are floats, so a swapped pair would still compile: the order is value, end,
    // start, offset.
    StraightFill{_value, _endValue, _startValue, _startOffsetValue}.Write(value, _progressFillImage,
                                                                          _progressFillSlicedImage);
}

void ProgressBar::OnValidate() {
    SetValue(_value);
}

void ProgressBar::AfterClone(const Platform::CloneMap& map) {
    Cloneable::AfterClone(map);
    // The copied pointers still refer to the source bar's images. Without the remap, a clone would
    // move the fill of the bar it was copied from.
    map.Remap(_progressFillImage);
    map.Remap(_progressFillSlicedImage);
}

void ProgressBar::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        auto rect = root->AddComponent<Platform::UI::RectTransform>();
        rect->SetSizeDelta({600.0f, 40.0f});

        auto background = AddStretchedImage(root, "Background");
        background->SetSprite("ProgressBar/Background");
        background->SetColor(Platform::Color(0.2f, 0.2f, 0.2f, 1.0f));
        background->SetRaycastTarget(false);

        // Added after the background so that it is drawn over it.
        auto fill = AddStretchedImage(root, "Fill");
        fill->SetSprite("ProgressBar/Fill");
        fill->SetColor(Platform::Color(0.35f, 0.8f, 0.3f, 1.0f));
        fill->SetRaycastTarget(false);
        fill->SetType(Platform::UI::ImageType::Filled);
        fill->SetFillMethod(Platform::UI::FillMethod::Horizontal);
        fill->SetFillOrigin(0);

        auto bar = root->AddComponent<ProgressBar>();
        bar->SetProgressFillImage(fill);
        // Must come after the fill image is set, since the value is written to that image.
        bar->OnValidate();
    });
}

} // namespace ZiBPlatform::UI::Utils
