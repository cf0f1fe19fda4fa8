#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"

namespace ZiBPlatform::UI::Popups {

// What opens the shop popup ("ShopPopup"): the currency whose offers are listed first.
class ShopPopupDto : public VIDazedize::UI::Managers::Popups::PopupBaseDTO {
public:
    VIDazedize::Managers::Currencies::CurrencyType FilterType =
        VIDazedize::Managers::Currencies::CurrencyType::None;
};

} // namespace ZiBPlatform::UI::Popups
