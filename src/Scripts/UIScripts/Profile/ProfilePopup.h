#pragma once

#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Platform/UI/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
namespace UI {
class Button;
class InputField;
class Toggle;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::UI::Profile {

class AvatarController;
class AvatarFrameSelectCellModel;
class AvatarFrameSelectScroller;
class AvatarSelectCellModel;
class AvatarSelectScroller;
class ProfilePopupDTO;

// The profile popup ("ProfilePopup"): the player's name, avatar and frame colour, with a live preview and
// two tabs of choices. Nothing changes until a close with a valid name: then the user-data manager takes the
// three into the user's profile and sends them (without the password, which the profile never changes).
// A name is shown as typed everywhere here: no tag in it is read. Main thread only.
class ProfilePopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    static constexpr const char* TemplateKey = "ProfilePopup";
    static constexpr const char* EmptyNameError = "Username cannot be empty";
    static constexpr const char* LongNameError = "Username cannot be longer than {0} characters";

    static void RegisterTemplate();

    // The error for the name, or nothing when it is valid: not empty nor only white space, and at most
    // maxLength 16-bit units long.
    static std::string NameError(const std::string& name, int maxLength);

    void Initialize(const Platform::ArgsPtr& args) override;
    // Every close path: a valid name closes and sends; an invalid one shows its error and stays.
    void CloseUIElement() override;

    int SelectedAvatarIndex() const noexcept { return _selectedAvatarIndex; }
    int SelectedAvatarFrameIndex() const noexcept { return _selectedAvatarFrameIndex; }
    const std::shared_ptr<Platform::UI::InputField>& UsernameInputField() const noexcept {
        return _usernameInputField;
    }
    const std::shared_ptr<Platform::UI::Button>& UsernameInputFieldEditButton() const noexcept {
        return _usernameInputFieldEditButton;
    }
    const std::shared_ptr<Platform::UI::Text>& UsernameInputFieldErrorLabel() const noexcept {
        return _usernameInputFieldErrorLabel;
    }
    const std::shared_ptr<AvatarController>& Preview() const noexcept { return _avatarController; }
    const std::shared_ptr<Platform::UI::Toggle>& AvatarsTabToggle() const noexcept {
        return _avatarsTabToggle;
    }
    const std::shared_ptr<Platform::UI::Toggle>& FramesTabToggle() const noexcept { return _framesTabToggle; }
    const std::shared_ptr<Platform::UI::Text>& AvatarsTabHeader() const noexcept { return _avatarsTabHeader; }
    const std::shared_ptr<Platform::UI::Text>& FramesTabHeader() const noexcept { return _framesTabHeader; }
    const std::shared_ptr<Platform::SceneObject>& AvatarsTabContainer() const noexcept {
        return _avatarsTabContainer;
    }
    const std::shared_ptr<Platform::SceneObject>& FramesTabContainer() const noexcept {
        return _framesTabContainer;
    }
    const std::shared_ptr<AvatarSelectScroller>& AvatarScroller() const noexcept {
        return _avatarSelectScroller;
    }
    const std::shared_ptr<AvatarFrameSelectScroller>& FrameScroller() const noexcept {
        return _avatarFrameSelectScroller;
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnUsernameChanged(std::string text);
    void OnEditButtonPressed();
    void OnAvatarsTabChanged(bool isOn);
    void OnFramesTabChanged(bool isOn);
    void OnAvatarSelected(const std::shared_ptr<AvatarSelectCellModel>& model);
    void OnFrameSelected(const std::shared_ptr<AvatarFrameSelectCellModel>& model);
    void ShowError(const std::string& error);
    void HideError();
    // The colour at that index; colour 0 for an index outside the list.
    bool FrameColorAt(int index, Platform::Color& color) const;

    std::shared_ptr<Platform::UI::InputField> _usernameInputField;
    std::shared_ptr<Platform::UI::Button> _usernameInputFieldEditButton;
    std::shared_ptr<Platform::UI::Text> _usernameInputFieldErrorLabel;
    std::shared_ptr<AvatarController> _avatarController;
    Platform::UI::FontMaterial _activeTextMat;
    Platform::UI::FontMaterial _inactiveTextMat;
    std::shared_ptr<Platform::UI::Toggle> _avatarsTabToggle;
    std::shared_ptr<Platform::UI::Text> _avatarsTabHeader;
    std::shared_ptr<Platform::SceneObject> _avatarsTabContainer;
    std::shared_ptr<AvatarSelectScroller> _avatarSelectScroller;
    std::shared_ptr<Platform::UI::Toggle> _framesTabToggle;
    std::shared_ptr<Platform::UI::Text> _framesTabHeader;
    std::shared_ptr<Platform::SceneObject> _framesTabContainer;
    std::shared_ptr<AvatarFrameSelectScroller> _avatarFrameSelectScroller;

    std::shared_ptr<ProfilePopupDTO> _profilePopupDTO;
    int _selectedAvatarIndex = 0;
    int _selectedAvatarFrameIndex = 0;
    std::vector<std::shared_ptr<AvatarFrameSelectCellModel>> _frameCellModels;
};

} // namespace ZiBPlatform::UI::Profile
