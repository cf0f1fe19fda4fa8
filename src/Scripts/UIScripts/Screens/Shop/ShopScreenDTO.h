#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/UI/Elements/ScreenBaseDTO.h"

namespace ZiBPlatform::UI::Screens {

// What opens the lobby's shop screen ("ShopScreen"): the currency section or the exchange to bring into view.
class ShopScreenDTO : public VIDazedize::UI::Managers::Screens::ScreenBaseDTO {
public:
    VIDazedize::Managers::Currencies::CurrencyType FocusOnCurrency =
        VIDazedize::Managers::Currencies::CurrencyType::None;
    bool FocusOnExchange = false;
};

} // namespace ZiBPlatform::UI::Screens
