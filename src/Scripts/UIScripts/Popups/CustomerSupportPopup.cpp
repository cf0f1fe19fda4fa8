#include "Scripts/UIScripts/Popups/CustomerSupportPopup.h"

#include "Core/Core/BuildInfo.h"
#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/UserInfoDTO.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/CustomerSupportSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Loop/FrameScheduler.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Popups/ControlsLayout.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Popups/SupportDropdown.h"

#include <utility>

namespace ZiBPlatform::UI::Popups {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::CustomerSupport::SupportScreenDTO;
using VIDazedize::Utils::Extensions;

namespace {
constexpr Platform::Color MarkerColor{0.95f, 0.35f, 0.3f, 1.0f};
} // namespace

void CustomerSupportPopup::RegisterTemplate() {
    Platform::Templates::Register(
        VIDazedize::Core::GameGlobalsBase::PopupNames::CustomerSupportPopup,
        [](const std::shared_ptr<Platform::SceneObject>& root) {
            PopupLayout::MakePopupRoot(root);
            auto popup = root->AddComponent<CustomerSupportPopup>();
            const Platform::Vector2 size(960.0f, 1560.0f);
            auto panel = PopupLayout::AddPanel(root, "Panel", size);
            PopupLayout::AddText(panel, "Title", "Support", PopupLayout::TitleFontSize, {0.0f, 690.0f},
                                 {800.0f, 110.0f});
            popup->_userIdTxt = PopupLayout::AddText(panel, "UserId", "", PopupLayout::BodyFontSize,
                                                     {0.0f, 590.0f}, {860.0f, 70.0f});
            popup->_usernameTxt = PopupLayout::AddText(panel, "Username", "", PopupLayout::BodyFontSize,
                                                       {0.0f, 520.0f}, {860.0f, 70.0f});
            popup->_versionTxt = PopupLayout::AddText(panel, "Version", "", PopupLayout::BodyFontSize,
                                                      {0.0f, 450.0f}, {860.0f, 70.0f});
            popup->_emailField =
                ControlsLayout::AddInputField(panel, "EmailField", "Your e-mail address",
                                              PopupLayout::BodyFontSize, {0.0f, 340.0f}, {820.0f, 110.0f});
            auto email = PopupLayout::AddText(panel, "InvalidEmail", "Please enter a valid e-mail address",
                                              34.0f, {0.0f, 265.0f}, {820.0f, 50.0f});
            email->SetColor(MarkerColor);
            popup->_invalidEmailGO = email->gameObject().shared_from_this();
            popup->_descriptionField =
                ControlsLayout::AddInputField(panel, "DescriptionField", "How can we help?",
                                              PopupLayout::BodyFontSize, {0.0f, -20.0f}, {820.0f, 420.0f});
            auto description =
                PopupLayout::AddText(panel, "InvalidDescription", "Please tell us what happened", 34.0f,
                                     {0.0f, -255.0f}, {820.0f, 50.0f});
            description->SetColor(MarkerColor);
            popup->_invalidDescriptionGO = description->gameObject().shared_from_this();
            popup->_statusTxt = PopupLayout::AddText(panel, "Status", "", PopupLayout::BodyFontSize,
                                                     {0.0f, -340.0f}, {860.0f, 90.0f});
            popup->_submitBtn =
                PopupLayout::AddButton(panel, "SubmitButton", "Submit", {0.0f, -560.0f}, {560.0f, 150.0f});
            popup->SetCloseBtn(PopupLayout::AddCloseButton(panel, size));
            // Last, so its open list draws over the fields below it.
            popup->_categoryDropdown = SupportDropdown::Add(panel, "CategoryDropdown", "Choose a topic",
                                                            {0.0f, 170.0f}, {820.0f, 110.0f});
        });
}

void CustomerSupportPopup::Awake() {
    PopupBase::Awake();
    if (_submitBtn) {
        _submitBtn->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &CustomerSupportPopup::OnSubmit));
    }
    if (_emailField) {
        _emailField->onValueChanged().AddListener(
            Platform::UI::UIEvent<std::string>::Listener(this, "email", [this](std::string text) {
                if (_screenDTO) {
                    _screenDTO->Email = std::move(text);
                }
            }));
    }
    if (_descriptionField) {
        _descriptionField->onValueChanged().AddListener(
            Platform::UI::UIEvent<std::string>::Listener(this, "description", [this](std::string text) {
                if (_screenDTO) {
                    _screenDTO->Description = std::move(text);
                }
            }));
    }
    if (_categoryDropdown) {
        _categoryDropdown->onValueChanged().AddListener(
            Platform::UI::UIEvent<int>::Listener(this, "category", [this](int index) {
                const auto& options = _categoryDropdown->Options();
                if (_screenDTO && index >= 0 && static_cast<std::size_t>(index) < options.size()) {
                    _screenDTO->Category = options[static_cast<std::size_t>(index)];
                }
            }));
    }
}

void CustomerSupportPopup::OnDestroy() {
    if (_submitBtn) {
        _submitBtn->onClick().RemoveAllListeners();
    }
    for (const auto* field : {&_emailField, &_descriptionField}) {
        if (*field) {
            (*field)->onValueChanged().RemoveAllListeners();
        }
    }
    if (_categoryDropdown) {
        _categoryDropdown->onValueChanged().RemoveAllListeners();
    }
    if (_screenDTO) {
        _screenDTO->OnFiled = nullptr;
    }
    PopupBase::OnDestroy();
}

void CustomerSupportPopup::Initialize(const Platform::ArgsPtr& args) {
    PopupBase::Initialize(args);
    auto& bus = EventManager::Instance();
    const auto settings = bus.Request<std::shared_ptr<VIDazedize::Settings::CustomerSupportSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetCustomerSupportSettings);
    if (!settings) {
        CloseUIElement();
        return;
    }
    if (!_screenDTO) {
        _screenDTO = std::make_shared<SupportScreenDTO>();
    }
    ResetVisuals();
    if (_categoryDropdown) {
        _categoryDropdown->SetOptions(settings->SupportCategories);
    }
    _screenDTO->Category.clear();
    const auto info = bus.Request<std::shared_ptr<VIDazedize::Managers::Authentication::UserInfoDTO>>(
        CoreEvents::Authentication::Request_GetUserInfo);
    if (!info) {
        CloseUIElement();
        return;
    }
    _userIdTxt->SetText("User ID: " + info->PublicId.value_or(std::string()));
    _versionTxt->SetText("Version: " + VIDazedize::Core::BuildInfo::versionFull());
    _usernameTxt->SetText("Username: " + info->UserName.value_or(std::string()));
}

void CustomerSupportPopup::ResetVisuals() {
    _invalidEmailGO->SetActive(false);
    _invalidDescriptionGO->SetActive(false);
    _statusTxt->SetText("");
    _sending = false;
    _submitBtn->SetInteractable(true);
    if (_submitted) {
        _emailField->SetText("");
        _descriptionField->SetText("");
        _submitted = false;
    }
}

void CustomerSupportPopup::OnSubmit() {
    if (!IsInitialised() || _sending || !_screenDTO) {
        return;
    }
    const bool emailValid =
        Extensions::ValidateEmail(_screenDTO->Email) == Extensions::EmailValidationErrorType::Valid;
    const bool described = !_screenDTO->Description.empty();
    _invalidEmailGO->SetActive(!emailValid);
    _invalidDescriptionGO->SetActive(!described);
    if (!emailValid || !described) {
        return;
    }
    _sending = true;
    _submitBtn->SetInteractable(false);
    _statusTxt->SetText(SubmittingText);
    std::weak_ptr<Platform::Component> weak = SharedFromThis();
    _screenDTO->OnFiled = [weak](bool filed) {
        if (auto self = std::static_pointer_cast<CustomerSupportPopup>(weak.lock())) {
            self->OnFiled(filed);
        }
    };
    EventManager::Instance().Trigger(CoreEvents::CustomerSupport::Trigger_SendSupportTicket, _screenDTO);
}

void CustomerSupportPopup::OnFiled(bool filed) {
    _sending = false;
    if (!filed) {
        // Nothing is lost: the inputs stay for another try.
        _statusTxt->SetText(ErrorText);
        _submitBtn->SetInteractable(true);
        return;
    }
    _statusTxt->SetText(SubmittedText);
    _submitted = true;
    CloseLater(SharedFromThis(), _closeDelay).Forget();
}

Platform::Task<> CustomerSupportPopup::CloseLater(std::weak_ptr<Platform::Component> weakSelf,
                                                  double seconds) {
    try {
        co_await Platform::Delay(seconds, Platform::TimeBase::Unscaled);
    } catch (const std::exception&) {
        co_return;
    }
    if (auto self = std::static_pointer_cast<CustomerSupportPopup>(weakSelf.lock());
        self && self->IsInitialised()) {
        self->CloseUIElement();
    }
}

bool CustomerSupportPopup::EmailMarkerShown() const {
    return _invalidEmailGO && _invalidEmailGO->activeSelf();
}

bool CustomerSupportPopup::DescriptionMarkerShown() const {
    return _invalidDescriptionGO && _invalidDescriptionGO->activeSelf();
}

std::string CustomerSupportPopup::StatusText() const {
    return _statusTxt ? _statusTxt->text() : std::string();
}

std::string CustomerSupportPopup::UserIdText() const {
    return _userIdTxt ? _userIdTxt->text() : std::string();
}

std::string CustomerSupportPopup::VersionText() const {
    return _versionTxt ? _versionTxt->text() : std::string();
}

std::string CustomerSupportPopup::UsernameText() const {
    return _usernameTxt ? _usernameTxt->text() : std::string();
}

} // namespace ZiBPlatform::UI::Popups
