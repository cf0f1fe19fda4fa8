#pragma once

#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Core/Managers/UI/PopupDTOs/ModalPopupDTO.h"

#include <memory>
#include <string>

namespace Platform::UI {
class Button;
class Text;
} // namespace Platform::UI

namespace VIDazedize::UI::Utils {
class CustomImage;
} // namespace VIDazedize::UI::Utils

namespace VIDazedize::UI::Managers::Popups {

// The generic message popup ("ModalPopup"): the title, message and button caption of its ModalPopupDTO
// over the template's own texts, a call-to-action that closes it, and the DTO's CloseEvent fired after
// each actual close. Its parts are set by the template and may be absent. Main thread only.
class ModalPopup : public PopupBase {
public:
    // Registers "ModalPopup".
    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;
    // The element close, then the DTO's CloseEvent, only when this call closed the popup: a popup already
    // closing does not fire it again.
    void CloseUIElement() override;

    // Sets the message and shows its object only for a text that is not empty.
    virtual void SetMessage(const std::string& text);
    // Loads that sprite key into the image, when there is one and the key is not empty.
    virtual void SetImage(const std::string& address);
    // The call-to-action: closes the popup.
    virtual void OnMainButtonClick();

    const std::shared_ptr<Platform::UI::Text>& TitleText() const noexcept { return _titleText; }
    const std::shared_ptr<Platform::UI::Text>& MessageText() const noexcept { return _messageText; }
    const std::shared_ptr<Platform::UI::Text>& CtaButtonText() const noexcept { return _ctaButtonText; }
    const std::shared_ptr<Utils::CustomImage>& Image() const noexcept { return _image; }
    const std::shared_ptr<Platform::UI::Button>& CtaButton() const noexcept { return _ctaButton; }
    const std::shared_ptr<ModalPopupDTO>& GetModalPopupDTO() const noexcept { return _modalPopupDTO; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The template's parts of a message popup under the (inactive) root that holds `popup`: a panel with a
    // title, a message, an image slot, the call-to-action and the close button, wired into the popup.
    // Returns the panel; subclasses' templates add to it.
    static std::shared_ptr<Platform::SceneObject>
    BuildMessageParts(const std::shared_ptr<Platform::SceneObject>& root, ModalPopup& popup,
                      const std::string& title, const std::string& message, const std::string& buttonText);

    std::shared_ptr<Platform::UI::Text> _titleText;
    std::shared_ptr<Platform::UI::Text> _messageText;
    std::shared_ptr<Platform::UI::Text> _ctaButtonText;
    std::shared_ptr<Utils::CustomImage> _image;
    std::shared_ptr<Platform::UI::Button> _ctaButton;
    std::shared_ptr<ModalPopupDTO> _modalPopupDTO;
};

} // namespace VIDazedize::UI::Managers::Popups
