#pragma once

#include "Platform/Runtime/Color.h"
#include "Platform/Runtime/Vector2.h"

#include <memory>
#include <string>

namespace Platform {
class SceneObject;
namespace UI {
class InputField;
class Slider;
class Toggle;
class ToggleGroup;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::UI::Popups {

// The touch controls of the popups' templates, placed like PopupLayout's pieces (their centre `offset` from
// the parent's centre). Used by the template builders only, on the main thread.
class ControlsLayout {
public:
    static constexpr Platform::Color TrackColor{0.08f, 0.1f, 0.18f, 1.0f};
    static constexpr Platform::Color FillColor{0.36f, 0.78f, 0.95f, 1.0f};

    // A track with its fill and a round handle; the value starts at 0.
    static std::shared_ptr<Platform::UI::Slider>
    AddSlider(const std::shared_ptr<Platform::SceneObject>& parent, const std::string& name,
              Platform::Vector2 offset, Platform::Vector2 size);
    // A box with a check mark of the given colour, in the group when one is given; off at first.
    static std::shared_ptr<Platform::UI::Toggle>
    AddToggle(const std::shared_ptr<Platform::SceneObject>& parent, const std::string& name,
              Platform::Vector2 offset, Platform::Vector2 size, Platform::Color checkColor = FillColor,
              const std::shared_ptr<Platform::UI::ToggleGroup>& group = nullptr);
    // A field with its text (shown as typed) and a grey placeholder.
    static std::shared_ptr<Platform::UI::InputField>
    AddInputField(const std::shared_ptr<Platform::SceneObject>& parent, const std::string& name,
                  const std::string& placeholder, float fontSize, Platform::Vector2 offset,
                  Platform::Vector2 size);
};

} // namespace ZiBPlatform::UI::Popups
