#pragma once

#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"

#include <memory>

namespace VIDazedize::Payments {
class TopUpOption;
} // namespace VIDazedize::Payments

namespace ZiBPlatform::UI::Popups {

// The data of a deposit-information popup: the offer it describes.
class DepositInfoPopupDTO : public VIDazedize::UI::Managers::Popups::PopupBaseDTO {
public:
    std::shared_ptr<VIDazedize::Payments::TopUpOption> TopUpOption;
};

} // namespace ZiBPlatform::UI::Popups
