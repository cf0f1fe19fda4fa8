#pragma once

#include "Core/Managers/UI/PopupDTOs/ModalPopupDTO.h"

#include <functional>
#include <string>

namespace VIDazedize::UI::Managers::Popups {

// The data of the HTTP layer's error popup with a retry button. Its main button fires `ButtonEventName`
// (no arguments) when it is not empty, then runs `ButtonEventAction` when present; the key is always one of
// the system's own constants, never a text from the server.
class ApiErrorWithLoaderPopupDTO : public ModalPopupDTO {
public:
    ApiErrorWithLoaderPopupDTO() { CanBePushedOverElementsOfTheSameType = true; }

    std::string ButtonEventName;
    std::function<void()> ButtonEventAction;
};

} // namespace VIDazedize::UI::Managers::Popups
