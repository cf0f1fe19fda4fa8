#pragma once

#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Core/Managers/UI/PopupDTOs/DepositSuccessPopupDTO.h"
#include "Core/Managers/UI/PopupDTOs/LoadingPopupDTO.h"
#include "Scripts/UIScripts/Popups/ModalPopup.h"

#include <memory>
#include <string>

namespace Platform::UI {
class Text;
} // namespace Platform::UI

namespace VIDazedize::UI::Managers::Popups {

// Covers the screen while a purchase or a restore runs ("PaymentProcessingPopup"): the DTO's message and
// nothing to tap; it stays until its pusher closes it by id. Main thread only.
class PaymentProcessingPopup : public PopupBase {
public:
    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;

    const std::shared_ptr<Platform::UI::Text>& MessageText() const noexcept { return _messageText; }

private:
    std::shared_ptr<Platform::UI::Text> _messageText;
};

// Shows what a purchase bought ("IAPSuccessPopup"): the offer's title and every bonus it granted, closed by
// its button.
class IAPSuccessPopup : public ModalPopup {
public:
    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;

    // "1,000 PlayMoneyCoins" lines, one per bonus, in list order.
    static std::string BonusText(const Payments::TopUpOption& option);
};

} // namespace VIDazedize::UI::Managers::Popups
