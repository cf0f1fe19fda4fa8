#pragma once

#include "Platform/Runtime/Color.h"
#include "Platform/Runtime/Vector2.h"

#include <memory>
#include <string>
#include <utility>

namespace Platform {
class SceneObject;
namespace UI {
class Button;
class Text;
} // namespace UI
} // namespace Platform

namespace VIDazedize::UI::Managers::Popups {
class PopupBase;
} // namespace VIDazedize::UI::Managers::Popups

namespace ZiBPlatform::UI {
class CustomButton;
} // namespace ZiBPlatform::UI

namespace ZiBPlatform::UI::Popups {

// The pieces the common popups' templates are made of, laid out for the 1080 x 1920 reference screen:
// a full-screen canvas root, a centred panel, texts and buttons placed from the panel's centre. Used by
// the template builders only, on the main thread.
class PopupLayout {
public:
    static constexpr float TitleFontSize = 64.0f;
    static constexpr float BodyFontSize = 44.0f;
    static constexpr float ButtonFontSize = 48.0f;
    static constexpr Platform::Color PanelColor{0.13f, 0.16f, 0.27f, 1.0f};
    static constexpr Platform::Color ButtonColor{0.22f, 0.65f, 0.33f, 1.0f};
    static constexpr Platform::Color CloseButtonColor{0.75f, 0.25f, 0.25f, 1.0f};

    // The root stays inactive: the popups manager shows it.
    static void MakeRoot(const std::shared_ptr<Platform::SceneObject>& root);
    // MakeRoot, with the canvas on the popups' sorting layer, over the dimmer the blocker shows behind
    // popups (on the default layer a popup sits under it and cannot be tapped).
    static void MakePopupRoot(const std::shared_ptr<Platform::SceneObject>& root);
    // A centred panel of that size under the parent.
    static std::shared_ptr<Platform::SceneObject>
    AddPanel(const std::shared_ptr<Platform::SceneObject>& parent, const std::string& name,
             Platform::Vector2 size);
    // A centred text box, its centre `offset` from the parent's centre.
    static std::shared_ptr<Platform::UI::Text> AddText(const std::shared_ptr<Platform::SceneObject>& parent,
                                                       const std::string& name, const std::string& text,
                                                       float fontSize, Platform::Vector2 offset,
                                                       Platform::Vector2 size);
    // A button with its caption as a child text (reachable through GetComponentInChildren); a press plays
    // the button sound and a haptic pulse.
    static std::shared_ptr<Platform::UI::Button>
    AddButton(const std::shared_ptr<Platform::SceneObject>& parent, const std::string& name,
              const std::string& caption, Platform::Vector2 offset, Platform::Vector2 size,
              Platform::Color color = ButtonColor);
    // The same plate as a CustomButton: its own press animation, sound and haptic, and colours that grey
    // while it cannot be pressed.
    static std::shared_ptr<CustomButton> AddCustomButton(const std::shared_ptr<Platform::SceneObject>& parent,
                                                         const std::string& name, const std::string& caption,
                                                         Platform::Vector2 offset, Platform::Vector2 size,
                                                         Platform::Color color = ButtonColor);
    // The widest a title centred on a panel of that width may be and stay clear of its close button.
    static float TitleWidth(float panelWidth);
    // The round "X" in the panel's upper right corner.
    static std::shared_ptr<Platform::UI::Button>
    AddCloseButton(const std::shared_ptr<Platform::SceneObject>& panel, Platform::Vector2 panelSize);
    // The one-purpose popups' body: a panel with a title, a message and one wide button that closes the
    // popup (its close button).
    static void BuildInfoPanel(const std::shared_ptr<Platform::SceneObject>& root,
                               VIDazedize::UI::Managers::Popups::PopupBase& popup, const std::string& title,
                               const std::string& message, const std::string& buttonCaption);
    // A currency amount: the icon (a sprite key, drawn square at the rectangle's left) beside its amount
    // text, left-aligned after it. Returns the part's object and the amount text.
    static std::pair<std::shared_ptr<Platform::SceneObject>, std::shared_ptr<Platform::UI::Text>>
    AddCurrencyAmount(const std::shared_ptr<Platform::SceneObject>& parent, const std::string& name,
                      const std::string& iconSprite, Platform::Vector2 offset, Platform::Vector2 size,
                      float fontSize);
    // An empty child with a rectangle of that size, its centre `offset` from the parent's centre.
    static std::shared_ptr<Platform::SceneObject>
    AddRect(const std::shared_ptr<Platform::SceneObject>& parent, const std::string& name,
            Platform::Vector2 offset, Platform::Vector2 size);
};

} // namespace ZiBPlatform::UI::Popups
