#pragma once

#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"
#include "Platform/Runtime/Decimal.h"

#include <memory>

namespace VIDazedize::Payments {
class TopUpOption;
} // namespace VIDazedize::Payments

namespace VIDazedize::UI::Managers::Popups {

// The data of the purchase-success popup ("IAPSuccessPopup"): the bought offer.
class DepositSuccessPopupDTO : public PopupBaseDTO {
public:
    Platform::Decimal Balance;
    Platform::Decimal NewBalance;
    std::shared_ptr<Payments::TopUpOption> TopUpOption;
};

} // namespace VIDazedize::UI::Managers::Popups
