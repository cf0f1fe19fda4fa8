#pragma once

#include "Core/Managers/CustomerSupport/CustomerSupportDTOs.h"
#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>

namespace Platform {
class SceneObject;
namespace UI {
class Button;
class InputField;
class Text;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::UI::Popups {

class SupportDropdown;

// The support form ("CustomerSupportPopup"): a category, an e-mail and a description, with the player's
// public id, name and the game version. Submit checks the e-mail and the description, sends the ticket
// and shows "Submitting"; only once the ticket is filed does it show its submitted state (and close after
// a short delay); a refused ticket shows an error with the inputs kept. Main thread only.
class CustomerSupportPopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    static constexpr const char* ErrorText = "We could not send your ticket. Please try again.";
    static constexpr const char* SubmittedText = "Thank you! Your ticket was sent.";
    static constexpr const char* SubmittingText = "Submitting...";

    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;

    // For tests and the runner's touches.
    const std::shared_ptr<Platform::UI::Button>& SubmitButton() const noexcept { return _submitBtn; }
    const std::shared_ptr<SupportDropdown>& CategoryDropdown() const noexcept { return _categoryDropdown; }
    const std::shared_ptr<Platform::UI::InputField>& EmailField() const noexcept { return _emailField; }
    const std::shared_ptr<Platform::UI::InputField>& DescriptionField() const noexcept {
        return _descriptionField;
    }
    bool EmailMarkerShown() const;
    bool DescriptionMarkerShown() const;
    std::string StatusText() const;
    std::string UserIdText() const;
    std::string VersionText() const;
    std::string UsernameText() const;
    bool Submitted() const noexcept { return _submitted; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSubmit();
    void OnFiled(bool filed);
    void ResetVisuals();
    static Platform::Task<> CloseLater(std::weak_ptr<Platform::Component> weakSelf, double seconds);

    std::shared_ptr<Platform::UI::Button> _submitBtn;
    std::shared_ptr<SupportDropdown> _categoryDropdown;
    std::shared_ptr<Platform::UI::InputField> _emailField;
    std::shared_ptr<Platform::UI::InputField> _descriptionField;
    std::shared_ptr<Platform::SceneObject> _invalidEmailGO;
    std::shared_ptr<Platform::SceneObject> _invalidDescriptionGO;
    std::shared_ptr<Platform::UI::Text> _userIdTxt;
    std::shared_ptr<Platform::UI::Text> _versionTxt;
    std::shared_ptr<Platform::UI::Text> _usernameTxt;
    std::shared_ptr<Platform::UI::Text> _statusTxt;
    float _closeDelay = 2.0f;
    std::shared_ptr<VIDazedize::Managers::CustomerSupport::SupportScreenDTO> _screenDTO;
    bool _submitted = false;
    bool _sending = false;
};

} // namespace ZiBPlatform::UI::Popups
