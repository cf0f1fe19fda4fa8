/*
 * Provides the popups for a payment in progress and for a completed purchase. Each has a template
 * builder that creates its parts and an Initialize that writes the DTO's data into them. The first
 * shows a single message; the second reuses the ModalPopup parts and turns the purchased option's
 * bonuses into the message text.
 */
#include "Scripts/UIScripts/Popups/PaymentPopups.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/Util/StringCustomFormats.h"

namespace VIDazedize::UI::Managers::Popups {

using Layout = ZiBPlatform::UI::Popups::PopupLayout;
using Names = VIDazedize::Core::GameGlobalsBase::PopupNames;

void PaymentProcessingPopup::RegisterTemplate() {
    Platform::Templates::Register(
        Names::PaymentProcessingPopup, [](const std::shared_ptr<Platform::SceneObject>& root) {
            Layout::MakePopupRoot(root);
            auto popup = root->AddComponent<PaymentProcessingPopup>();
            // The panel gets a message and no close button, so the template itself offers the
            // player no way to dismiss it.
            auto panel = Layout::AddPanel(root, "Panel", {800.0f, 360.0f});
            popup->_messageText = Layout::AddText(panel, "Message", "Processing Payment",
                                                  Layout::TitleFontSize, {0.0f, 0.0f}, {720.0f, 240.0f});
        });
}

void PaymentProcessingPopup::Initialize(const Platform::ArgsPtr& args) {
    PopupBase::Initialize(args);
    // Shares its DTO type with LoaderPopup but uses only Message and PopupShown. CloseEventNames
    // is not read here, so listing keys there does not make this method subscribe to them.
    const auto dto = CastDTO<LoadingPopupDTO>();
    if (!dto) {
        ::VIDazedize::Utils::CustomLogger::LogError(
            this, "Failed to initialize PaymentProcessingPopup because DTO is null");
        return;
    }
    if (_messageText && !dto->Message.empty()) {
        _messageText->SetText(dto->Message);
    }
    if (dto->PopupShown) {
        dto->PopupShown();
    }
}

void IAPSuccessPopup::RegisterTemplate() {
    Platform::Templates::Register(Names::IAPSuccessPopup,
                                  [](const std::shared_ptr<Platform::SceneObject>& root) {
                                      Layout::MakePopupRoot(root);
                                      auto popup = root->AddComponent<IAPSuccessPopup>();
                                      // The message starts empty because Initialize builds it from
                                      // the bonuses.
                                      BuildMessageParts(root, *popup, "Purchase Successful", "", "OK");
                                  });
}

std::string IAPSuccessPopup::BonusText(const Payments::TopUpOption& option) {
    std::string text;
    if (!option.Bonuses) {
        return text;
    }
    for (const auto& bonus : *option.Bonuses) {
        // The line break goes before every entry that follows existing text, so two bonuses give
        // "first\nsecond" with none at the end. A null or empty bonus list gives an empty string.
        if (!text.empty()) {
            text += "\n";
        }
        text += ::VIDazedize::Utils::StringCustomFormats::ReceivedAmountText(bonus.BonusCurrencyType,
                                                                             bonus.BonusAmount);
    }
    return text;
}

void IAPSuccessPopup::Initialize(const Platform::ArgsPtr& args) {
    // Calls PopupBase directly, not ModalPopup::Initialize, because the data comes as a
    // DepositSuccessPopupDTO. _modalPopupDTO is therefore not set here, and
    // ModalPopup::CloseUIElement fires no CloseEvent while it is null.
    PopupBase::Initialize(args);
    const auto dto = CastDTO<DepositSuccessPopupDTO>();
    if (!dto || !dto->TopUpOption) {
        ::VIDazedize::Utils::CustomLogger::LogError(
            this, "Failed to initialize IAPSuccessPopup because DTO is null");
        return;
    }
    const auto& option = *dto->TopUpOption;
    // Without a layout or a display title, the template's "Purchase Successful" stays.
    if (_titleText && option.VisualLayout && !option.VisualLayout->DisplayTitle.empty()) {
        _titleText->SetText(option.VisualLayout->DisplayTitle);
    }
    // With no bonuses the text is empty, and SetMessage then hides the message object.
    SetMessage(BonusText(option));
}

} // namespace VIDazedize::UI::Managers::Popups
