#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Runtime/Decimal.h"

#include <string>

namespace ZiBPlatform::Managers {

// What a push-notification link asks to show: the amendment popup's action, amount and texts.
struct AdjustmentCRMPopDTO {
    std::string Action;
    VIDazedize::Managers::Currencies::CurrencyType CurrencyType{};
    Platform::Decimal Amount;
    std::string ContentID;
    std::string PrefabAddress;
    std::string Title;
    std::string Message;
    std::string ButtonText;
};

} // namespace ZiBPlatform::Managers
