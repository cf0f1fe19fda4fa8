/*
 * Lets the player edit name, avatar and frame in a working copy and hands the result over when the
 * popup closes. Initialize reads the profile from the DTO, sets the two selected indices and
 * builds the cell models, whose callbacks lead back to OnAvatarSelected and OnFrameSelected. Those
 * two change the indices and the preview, not the profile. CloseUIElement checks the name, closes,
 * and triggers one update event with the chosen values. The tab handlers show or hide the
 * containers and refresh the lists.
 */
#include "Scripts/UIScripts/Profile/ProfilePopup.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Auth/UserDataDTO.h"
#include "Core/Managers/Auth/UserInfoDTO.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/SceneObjectUtils.h"
#include "Platform/Runtime/Utf8.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Toggle.h"
#include "Scripts/UIScripts/Profile/AvatarController.h"
#include "Scripts/UIScripts/Profile/AvatarFrameSelectScroller.h"
#include "Scripts/UIScripts/Profile/AvatarSelectScroller.h"
#include "Scripts/UIScripts/Profile/ProfilePopupDTO.h"

#include <fmt/format.h>

namespace ZiBPlatform::UI::Profile {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::CustomLogger;

std::string ProfilePopup::NameError(const std::string& name, int maxLength) {
    if (Platform::Utf8::IsNullOrWhiteSpace(name)) {
        return EmptyNameError;
    }
    // The length counts UTF-16 units, not visible characters: an emoji outside the basic plane
    // counts as two, so with a limit of 18 nine of them fit and a tenth, making 20, is refused.
    if (Platform::Utf8::Utf16Length(name) > maxLength) {
        return fmt::format(LongNameError, maxLength);
    }
    return {};
}

void ProfilePopup::Awake() {
    PopupBase::Awake();
    // The widgets are optional throughout this class, so a layout that lacks one loses that
    // function without a crash.
    if (_usernameInputField) {
        _usernameInputField->onValueChanged().AddListener(
            Platform::UI::UIEvent<std::string>::Listener::Bind(this, &ProfilePopup::OnUsernameChanged));
    }
    if (_usernameInputFieldEditButton) {
        _usernameInputFieldEditButton->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &ProfilePopup::OnEditButtonPressed));
    }
    using ToggleListener = Platform::UI::UIEvent<bool>::Listener;
    if (_avatarsTabToggle) {
        _avatarsTabToggle->onValueChanged().AddListener(
            ToggleListener::Bind(this, &ProfilePopup::OnAvatarsTabChanged));
    }
    if (_framesTabToggle) {
        _framesTabToggle->onValueChanged().AddListener(
            ToggleListener::Bind(this, &ProfilePopup::OnFramesTabChanged));
    }
}

void ProfilePopup::OnEnable() {
    PopupBase::OnEnable();
    HideError();
    // The callback runs some frames later, when the popup may be gone. Weak pointers keep it from
    // prolonging the widgets' lives, and the IsDestroyed checks cover objects that are destroyed
    // but still referenced.
    std::weak_ptr<Platform::UI::Toggle> tab = _avatarsTabToggle;
    std::weak_ptr<AvatarSelectScroller> avatars = _avatarSelectScroller;
    VIDazedize::Utils::SceneObjectUtils::CallXFramesLater(this, [tab, avatars] {
        if (auto toggle = tab.lock(); toggle && !toggle->IsDestroyed()) {
            toggle->SetIsOn(true);
        }
        // The list was filled while the popup was still coming in, before its viewport had a size: laid
        // out again now, the first open shows the avatars without a switch of tabs.
        if (auto scroller = avatars.lock(); scroller && !scroller->IsDestroyed()) {
            scroller->Refresh(false);
        }
    });
}

void ProfilePopup::OnDestroy() {
    // The handlers bound to this object in Awake are removed before the base class tears the popup
    // down.
    if (_usernameInputField) {
        _usernameInputField->onValueChanged().RemoveAllListeners();
    }
    if (_usernameInputFieldEditButton) {
        _usernameInputFieldEditButton->onClick().RemoveAllListeners();
    }
    for (const auto* toggle : {&_avatarsTabToggle, &_framesTabToggle}) {
        if (*toggle) {
            (*toggle)->onValueChanged().RemoveAllListeners();
        }
    }
    PopupBase::OnDestroy();
}

void ProfilePopup::Initialize(const Platform::ArgsPtr& args) {
    PopupBase::Initialize(args);
    // A DTO of another type gives null here just as a missing one does, and both end in the same
    // log entry. The popup then stays unfilled, and CloseUIElement takes its path without a
    // profile.
    _profilePopupDTO = std::dynamic_pointer_cast<ProfilePopupDTO>(dto());
    if (!_profilePopupDTO) {
        CustomLogger::LogError(this, "ProfilePopupDTO is null");
        return;
    }
    const auto& user = _profilePopupDTO->User;
    const auto info = user && user->UserInfo ? user->UserInfo->Value() : nullptr;
    if (!info) {
        CustomLogger::LogError(this, "The profile popup has no user profile to show.");
        return;
    }
    if (_usernameInputField) {
        // Filling in the stored name is not an edit, so OnUsernameChanged is not run for it.
        _usernameInputField->SetTextWithoutNotify(info->UserName.value_or(""));
    }
    HideError();

    _selectedAvatarIndex = info->Avatar;
    _selectedAvatarFrameIndex = info->AvatarFrame;
    if (_avatarController) {
        _avatarController->SetAvatar(_selectedAvatarIndex);
        Platform::Color color;
        if (FrameColorAt(_selectedAvatarFrameIndex, color)) {
            _avatarController->SetAvatarFrameColor(color);
        } else {
            _avatarController->SetFrameColor();
        }
    }

    // The popup owns the frame models and the models own their callbacks; a shared pointer
    // captured there would close a cycle and the popup would never be freed.
    std::weak_ptr<ProfilePopup> weak = std::static_pointer_cast<ProfilePopup>(SharedFromThis());
    std::vector<std::shared_ptr<AvatarSelectCellModel>> avatars;
    for (int i = 0; i < _profilePopupDTO->UserAvatarsCount; ++i) {
        auto model = std::make_shared<AvatarSelectCellModel>();
        model->Index = i;
        // A saved index outside the list marks no cell.
        model->IsSelected = i == _selectedAvatarIndex;
        model->OnSelect = [weak](const std::shared_ptr<AvatarSelectCellModel>& chosen) {
            if (auto self = weak.lock(); self && !self->IsDestroyed()) {
                self->OnAvatarSelected(chosen);
            }
        };
        avatars.push_back(std::move(model));
    }
    if (_avatarSelectScroller) {
        _avatarSelectScroller->SetCellModels(std::move(avatars));
    }

    // Unlike the avatar models, these are also kept in the popup, because OnFramesTabChanged later
    // changes their AvatarIndex. The scroller holds the same objects, so it sees that change on
    // its next refresh. Clearing first keeps a second Initialize from adding to the old list.
    _frameCellModels.clear();
    const auto& colors = _profilePopupDTO->AvatarFrameColors;
    for (std::size_t j = 0; j < colors.size(); ++j) {
        auto model = std::make_shared<AvatarFrameSelectCellModel>();
        model->Index = static_cast<int>(j);
        model->AvatarIndex = _selectedAvatarIndex;
        model->FrameColor = colors[j];
        model->IsSelected = static_cast<int>(j) == _selectedAvatarFrameIndex;
        model->OnSelect = [weak](const std::shared_ptr<AvatarFrameSelectCellModel>& chosen) {
            if (auto self = weak.lock(); self && !self->IsDestroyed()) {
                self->OnFrameSelected(chosen);
            }
        };
        _frameCellModels.push_back(std::move(model));
    }
    if (_avatarFrameSelectScroller) {
        _avatarFrameSelectScroller->SetCellModels(_frameCellModels);
    }
    if (_avatarsTabToggle) {
        _avatarsTabToggle->SetIsOn(true);
        // A toggle already on raises no change, and the tab's container would stay hidden until the player
        // switched tabs: the containers follow the toggles as they stand.
        OnAvatarsTabChanged(_avatarsTabToggle->isOn());
    }
    // Runs for the off state too, which is what hides the frames container at the start.
    if (_framesTabToggle) {
        OnFramesTabChanged(_framesTabToggle->isOn());
    }
}

bool ProfilePopup::FrameColorAt(int index, Platform::Color& color) const {
    // The two branches differ in kind, so the result is a temporary copy of the list; the
    // reference keeps it alive until the function returns.
    const auto& colors =
        _profilePopupDTO ? _profilePopupDTO->AvatarFrameColors : std::vector<Platform::Color>{};
    if (colors.empty()) {
        return false;
    }
    // With five colours, index 4 gives the last one, while 5 or -1 gives colour 0. The result is
    // false just for an empty list, and color is then left untouched.
    const bool inside = index >= 0 && index < static_cast<int>(colors.size());
    color = colors[inside ? static_cast<std::size_t>(index) : 0];
    return true;
}

void ProfilePopup::OnAvatarsTabChanged(bool isOn) {
    if (_avatarsTabContainer) {
        // The container must be switched before the scroller is asked whether it is active, as the
        // list lies inside it: a tab just opened is refreshed, one just closed is skipped.
        _avatarsTabContainer->SetActive(isOn);
    }
    if (_avatarsTabHeader) {
        _avatarsTabHeader->SetFontSharedMaterial(isOn ? _activeTextMat : _inactiveTextMat);
    }
    if (_avatarSelectScroller && _avatarSelectScroller->isActiveAndEnabled()) {
        _avatarSelectScroller->Refresh(true);
    }
}

void ProfilePopup::OnFramesTabChanged(bool isOn) {
    if (_framesTabContainer) {
        _framesTabContainer->SetActive(isOn);
    }
    if (_framesTabHeader) {
        _framesTabHeader->SetFontSharedMaterial(isOn ? _activeTextMat : _inactiveTextMat);
    }
    if (!isOn) {
        return;
    }
    // The frames always show the avatar chosen last.
    for (const auto& model : _frameCellModels) {
        model->AvatarIndex = _selectedAvatarIndex;
    }
    if (_avatarFrameSelectScroller && _avatarFrameSelectScroller->isActiveAndEnabled()) {
        _avatarFrameSelectScroller->Refresh(true);
    }
}

void ProfilePopup::OnAvatarSelected(const std::shared_ptr<AvatarSelectCellModel>& model) {
    // The frame cells still show the previous avatar at this point; they catch up when the frames
    // tab is next turned on.
    _selectedAvatarIndex = model->Index;
    if (_avatarController) {
        _avatarController->SetAvatar(_selectedAvatarIndex);
    }
}

void ProfilePopup::OnFrameSelected(const std::shared_ptr<AvatarFrameSelectCellModel>& model) {
    _selectedAvatarFrameIndex = model->Index;
    if (_avatarController) {
        // The colour comes from the model itself, so no lookup or fallback by index is needed.
        _avatarController->SetAvatarFrameColor(model->FrameColor);
    }
}

void ProfilePopup::OnEditButtonPressed() {
    if (_usernameInputField) {
        _usernameInputField->ActivateInputField();
    }
}

void ProfilePopup::OnUsernameChanged(std::string text) {
    // Without a DTO the limit is 0, so no name passes and a visible error stays.
    const int maxLength = _profilePopupDTO ? _profilePopupDTO->UserNameMaxLength : 0;
    // Typing can clear an error but not raise one: a name that becomes too long while being typed
    // is reported at the next attempt to close.
    if (_usernameInputFieldErrorLabel && _usernameInputFieldErrorLabel->gameObject().activeSelf() &&
        NameError(text, maxLength).empty()) {
        HideError();
    }
}

void ProfilePopup::ShowError(const std::string& error) {
    if (_usernameInputFieldErrorLabel) {
        _usernameInputFieldErrorLabel->SetText(error);
        _usernameInputFieldErrorLabel->gameObject().SetActive(true);
    }
}

void ProfilePopup::HideError() {
    if (_usernameInputFieldErrorLabel) {
        _usernameInputFieldErrorLabel->SetText("");
        _usernameInputFieldErrorLabel->gameObject().SetActive(false);
    }
}

void ProfilePopup::CloseUIElement() {
    // Before initialisation there is neither a name to check nor a choice to send, so the request
    // is ignored.
    if (!IsInitialised()) {
        return;
    }
    // The conditional yields an owning copy of the pointer, which keeps the user alive past the
    // base class's close further down.
    const auto& user = _profilePopupDTO ? _profilePopupDTO->User : nullptr;
    const auto info = user && user->UserInfo ? user->UserInfo->Value() : nullptr;
    if (!info) {
        // Nothing to write to: the popup just closes.
        PopupBase::CloseUIElement();
        return;
    }
    // Without an input field the stored name is used, and it has to pass the same check.
    const std::string name = _usernameInputField ? _usernameInputField->text() : info->UserName.value_or("");
    const std::string error = NameError(name, _profilePopupDTO->UserNameMaxLength);
    if (!error.empty()) {
        ShowError(error);
        // The close button turned itself off for the close that did not happen.
        if (CloseBtn()) {
            CloseBtn()->SetInteractable(true);
        }
        return;
    }
    PopupBase::CloseUIElement();
    // The user-data manager writes the change into the profile and announces it: it keeps the values from
    // before it, which a rejection restores, so the profile is not written here first. The profile never
    // changes the password: the kept hash stays on the device.
    auto change = user->GetCurrentUserData();
    change->Password.reset();
    // The three values are sent on every valid close, even when the player changed nothing.
    change->UserName = name;
    change->Avatar = _selectedAvatarIndex;
    change->AvatarFrame = _selectedAvatarFrameIndex;
    EventManager::Instance().Trigger(CoreEvents::UserData::Trigger_UpdateUserData, change);
}

} // namespace ZiBPlatform::UI::Profile
