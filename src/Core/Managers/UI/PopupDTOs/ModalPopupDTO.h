#pragma once

#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"

#include <functional>
#include <string>

namespace VIDazedize::UI::Managers::Popups {

// The data of the generic message popup. Generic message popups stack over each other.
class ModalPopupDTO : public PopupBaseDTO {
public:
    ModalPopupDTO() { CanBePushedOverElementsOfTheSameType = true; }

    std::string Title;
    std::string Message;
    std::string ButtonText;
    // The bus key the message popup fires after it has closed.
    std::string CloseEvent;
    // Set by callers; no popup reads it.
    bool HasCloseButton = true;
    // Run when the popup has been initialised.
    std::function<void()> PopupShown;
};

} // namespace VIDazedize::UI::Managers::Popups
