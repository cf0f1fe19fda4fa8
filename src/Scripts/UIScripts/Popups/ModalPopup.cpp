/*
 * Runs the general message popup and supplies the parts that other message popups build on. A
 * template builder calls BuildMessageParts to create the panel and fill the popup's part fields,
 * Initialize lays the DTO's texts over them, and OnEnable connects the call-to-action. A click
 * goes through OnMainButtonClick to CloseUIElement, which closes the popup and then fires the
 * CloseEvent of the DTO kept by Initialize.
 */
#include "Scripts/UIScripts/Popups/ModalPopup.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/TypeNames.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"

#include <fmt/format.h>

namespace VIDazedize::UI::Managers::Popups {

using Layout = ZiBPlatform::UI::Popups::PopupLayout;
using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::CustomLogger;

namespace {

// Sizes the panel and is also handed to AddCloseButton, so those two change together. The
// positions of the title, image, message and call-to-action are written out separately and need
// adjusting by hand.
constexpr Platform::Vector2 PanelSize{900.0f, 1000.0f};

} // namespace

std::shared_ptr<Platform::SceneObject>
ModalPopup::BuildMessageParts(const std::shared_ptr<Platform::SceneObject>& root, ModalPopup& popup,
                              const std::string& title, const std::string& message,
                              const std::string& buttonText) {
    auto panel = Layout::AddPanel(root, "Panel", PanelSize);
    popup._titleText =
        Layout::AddText(panel, "Title", title, Layout::TitleFontSize, {0.0f, 380.0f}, {760.0f, 120.0f});
    auto image = Layout::AddRect(panel, "Image", {0.0f, 170.0f}, {240.0f, 240.0f});
    popup._image = image->AddComponent<Utils::CustomImage>();
    // Shown once a caller's sprite arrives.
    image->SetActive(false);
    popup._messageText =
        Layout::AddText(panel, "Message", message, Layout::BodyFontSize, {0.0f, -90.0f}, {780.0f, 300.0f});
    popup._ctaButton = Layout::AddButton(panel, "CtaButton", buttonText, {0.0f, -380.0f}, {460.0f, 140.0f});
    // AddButton returns only the button, so its caption is looked up among the children for
    // Initialize to replace.
    popup._ctaButtonText = popup._ctaButton->GetComponentInChildren<Platform::UI::Text>(true);
    popup.SetCloseBtn(Layout::AddCloseButton(panel, PanelSize));
    return panel;
}

void ModalPopup::RegisterTemplate() {
    Platform::Templates::Register(VIDazedize::Core::GameGlobalsBase::PopupNames::ModalPopup,
                                  [](const std::shared_ptr<Platform::SceneObject>& root) {
                                      Layout::MakePopupRoot(root);
                                      auto popup = root->AddComponent<ModalPopup>();
                                      BuildMessageParts(root, *popup, "Notice",
                                                        "Something went wrong. Please try again.", "OK");
                                  });
}

// Pairs with OnDisable. Without the removal there, a popup enabled twice would hold two listeners
// and one click would run OnMainButtonClick twice.
void ModalPopup::OnEnable() {
    PopupBase::OnEnable();
    if (_ctaButton) {
        // Bound to the virtual operation: a subclass's call-to-action runs.
        _ctaButton->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &ModalPopup::OnMainButtonClick));
    }
}

// Run-time listeners that other code adds to this button are dropped here as well, so they have to
// be added again after each disable.
void ModalPopup::OnDisable() {
    PopupBase::OnDisable();
    if (_ctaButton) {
        // Only the listeners added at run time; the template's own stay.
        _ctaButton->onClick().RemoveAllListeners();
    }
}

void ModalPopup::Initialize(const Platform::ArgsPtr& args) {
    PopupBase::Initialize(args);
    // Exceptions derived from std::exception, including those thrown by the PopupShown callback,
    // are logged and go no further. The base Initialize is outside the try, so its exceptions
    // still reach the caller.
    try {
        // Assigned before the null check on purpose of state: a failed cast also clears the DTO of
        // an earlier showing, so CloseUIElement cannot fire that one's CloseEvent.
        _modalPopupDTO = CastDTO<ModalPopupDTO>();
        if (!_modalPopupDTO) {
            CustomLogger::LogError(this, fmt::format("Failed to initialize {0} because DTO is null",
                                                     Platform::TypeNames::FullNameOf<ModalPopupDTO>()));
            return;
        }
        // Empty texts keep the template's.
        if (_titleText && !_modalPopupDTO->Title.empty()) {
            _titleText->SetText(_modalPopupDTO->Title);
        }
        if (_messageText && !_modalPopupDTO->Message.empty()) {
            _messageText->SetText(_modalPopupDTO->Message);
        }
        if (_ctaButtonText && !_modalPopupDTO->ButtonText.empty()) {
            _ctaButtonText->SetText(_modalPopupDTO->ButtonText);
        }
        if (_modalPopupDTO->PopupShown) {
            _modalPopupDTO->PopupShown();
        }
    } catch (const std::exception& error) {
        CustomLogger::LogError(this,
                               fmt::format("Initialize Failed {0}", Platform::DescribeException(error)));
    }
}

void ModalPopup::CloseUIElement() {
    // Read before the base close, which may change the answer. With a CloseEvent of "Done", a call
    // that finds the popup initialised closes it and triggers "Done"; a call that finds it not
    // initialised still reaches the base but triggers nothing.
    const bool closing = IsInitialised();
    PopupBase::CloseUIElement();
    if (!closing || !_modalPopupDTO || _modalPopupDTO->CloseEvent.empty()) {
        return;
    }
    EventManager::Instance().Trigger(_modalPopupDTO->CloseEvent);
}

// Differs from Initialize, which ignores an empty message: here an empty text is written too and
// hides the message object, and a later text that is not empty shows it again.
void ModalPopup::SetMessage(const std::string& text) {
    if (!_messageText) {
        return;
    }
    _messageText->SetText(text);
    _messageText->gameObject().SetActive(!text.empty());
}

void ModalPopup::SetImage(const std::string& address) {
    if (_image && !address.empty()) {
        _image->LoadSprite(address);
    }
}

// Closing through the virtual CloseUIElement is what makes a click fire the CloseEvent. An
// override that should also close the popup has to call it or this method.
void ModalPopup::OnMainButtonClick() {
    CloseUIElement();
}

} // namespace VIDazedize::UI::Managers::Popups
