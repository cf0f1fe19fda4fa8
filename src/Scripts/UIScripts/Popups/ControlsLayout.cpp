/*
 * Builds the slider, toggle and input field that popup templates use, from plain scene objects.
 * Each builder places a rectangle through PopupLayout, puts a background image and the control on
 * that same object, adds the visual parts as children and then hands those parts to the control.
 * The children take no raycasts, so touches land on the control's own background. Nothing is
 * stored here: the scene tree holds the result and the caller gets the control component.
 */
#include "Scripts/UIScripts/Popups/ControlsLayout.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Toggle.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"

namespace ZiBPlatform::UI::Popups {

namespace {

// A child filling its parent, inset by `inset` units on every side.
std::shared_ptr<Platform::UI::RectTransform> Fill(const std::shared_ptr<Platform::SceneObject>& parent,
                                                  const std::string& name, float inset) {
    auto object = Platform::SceneObject::Create(name, &parent->transform());
    auto rect = object->AddComponent<Platform::UI::RectTransform>();
    rect->SetAnchorMin(Platform::Vector2::zero());
    rect->SetAnchorMax(Platform::Vector2::one());
    // With the anchors stretched over the parent, the size delta is added to the parent's size, so
    // the inset is taken off twice per axis. An inset of 16 in an 820 by 110 field leaves 788 by
    // 78.
    rect->SetSizeDelta({-2.0f * inset, -2.0f * inset});
    rect->SetAnchoredPosition(Platform::Vector2::zero());
    return rect;
}

} // namespace

std::shared_ptr<Platform::UI::Slider>
ControlsLayout::AddSlider(const std::shared_ptr<Platform::SceneObject>& parent, const std::string& name,
                          Platform::Vector2 offset, Platform::Vector2 size) {
    auto object = PopupLayout::AddRect(parent, name, offset, size);
    auto track = object->AddComponent<Platform::UI::Image>();
    track->SetColor(TrackColor);
    track->SetType(Platform::UI::ImageType::Sliced);
    auto slider = object->AddComponent<Platform::UI::Slider>();
    // The track is the slider's target graphic and the only part of it that takes raycasts.
    slider->SetTargetGraphic(track);
    auto fill = Fill(object, "Fill", 0.0f);
    auto fillImage = fill->gameObject().AddComponent<Platform::UI::Image>();
    fillImage->SetColor(FillColor);
    fillImage->SetType(Platform::UI::ImageType::Sliced);
    fillImage->SetRaycastTarget(false);
    auto handle = Platform::SceneObject::Create("Handle", &object->transform())
                      ->AddComponent<Platform::UI::RectTransform>();
    // Both anchors sit on the middle of the left edge, which matches the starting value of 0. The
    // equal anchors also make the size delta the handle's real size.
    handle->SetAnchorMin({0.0f, 0.5f});
    handle->SetAnchorMax({0.0f, 0.5f});
    // The handle is square and taller than the track, so it stands out above and below: a track 50
    // high gets a 70 by 70 handle.
    handle->SetSizeDelta({size.y * 1.4f, size.y * 1.4f});
    handle->SetAnchoredPosition(Platform::Vector2::zero());
    auto knob = handle->gameObject().AddComponent<Platform::UI::Image>();
    knob->SetColor(Platform::Color::white());
    knob->SetType(Platform::UI::ImageType::Sliced);
    knob->SetRaycastTarget(false);
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    return slider;
}

std::shared_ptr<Platform::UI::Toggle>
ControlsLayout::AddToggle(const std::shared_ptr<Platform::SceneObject>& parent, const std::string& name,
                          Platform::Vector2 offset, Platform::Vector2 size, Platform::Color checkColor,
                          const std::shared_ptr<Platform::UI::ToggleGroup>& group) {
    auto object = PopupLayout::AddRect(parent, name, offset, size);
    auto box = object->AddComponent<Platform::UI::Image>();
    box->SetColor(TrackColor);
    auto toggle = object->AddComponent<Platform::UI::Toggle>();
    toggle->SetTargetGraphic(box);
    // The inset of 8 leaves a rim of the box visible around the mark: in a 60 by 60 box the mark
    // is 44 by 44.
    auto check = Fill(object, "Checkmark", 8.0f)->gameObject().AddComponent<Platform::UI::Image>();
    check->SetColor(checkColor);
    check->SetRaycastTarget(false);
    toggle->SetGraphic(check);
    // Without a group the toggle switches independently of the others.
    if (group) {
        toggle->SetGroup(group);
    }
    return toggle;
}

std::shared_ptr<Platform::UI::InputField>
ControlsLayout::AddInputField(const std::shared_ptr<Platform::SceneObject>& parent, const std::string& name,
                              const std::string& placeholder, float fontSize, Platform::Vector2 offset,
                              Platform::Vector2 size) {
    auto object = PopupLayout::AddRect(parent, name, offset, size);
    auto background = object->AddComponent<Platform::UI::Image>();
    background->SetColor(Platform::Color::white());
    background->SetType(Platform::UI::ImageType::Sliced);
    auto field = object->AddComponent<Platform::UI::InputField>();
    field->SetTargetGraphic(background);
    auto hint = Fill(object, "Placeholder", 16.0f)->gameObject().AddComponent<Platform::UI::Text>();
    hint->SetText(placeholder);
    hint->SetFontSize(fontSize);
    hint->SetColor({0.55f, 0.55f, 0.6f, 1.0f});
    hint->SetAlignment(Platform::UI::TextAnchor::MiddleLeft);
    hint->SetRaycastTarget(false);
    // Created after the placeholder with the same inset and alignment, so typed text starts
    // exactly where the hint did.
    auto text = Fill(object, "Text", 16.0f)->gameObject().AddComponent<Platform::UI::Text>();
    text->SetFontSize(fontSize);
    text->SetColor({0.1f, 0.1f, 0.15f, 1.0f});
    text->SetAlignment(Platform::UI::TextAnchor::MiddleLeft);
    text->SetRaycastTarget(false);
    field->SetTextComponent(text);
    field->SetPlaceholder(hint);
    return field;
}

} // namespace ZiBPlatform::UI::Popups
