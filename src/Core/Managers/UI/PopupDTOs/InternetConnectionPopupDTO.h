#pragma once

#include "Core/Managers/UI/PopupDTOs/ModalPopupDTO.h"

#include <functional>
#include <string>

namespace VIDazedize::UI::Managers::Popups {

// The data of the no-internet popup ("NoInternetConnectionPopup").
class InternetConnectionPopupDTO : public ModalPopupDTO {
public:
    InternetConnectionPopupDTO() { CanBePushedOverElementsOfTheSameType = true; }

    bool IsConnected = true;
    // This DTO's own priority: it hides the popup priority of PopupBaseDTO, which the queue reads
    // (static_cast<PopupBaseDTO&>(dto).Priority).
    int Priority = 1000;
    std::function<void()> RetryCallback;
    // The code shown to the player; the no-internet popup sets "100001".
    std::string ErrorCode;
};

} // namespace VIDazedize::UI::Managers::Popups
