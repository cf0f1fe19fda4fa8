#pragma once

#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"

#include <string>

namespace VIDazedize::UI::Managers::Popups {

// The data of the generic message popup. Generic message popups stack over each other. Only the fields
// that callers set so far; the title, button text, close event and shown callback come with the popup.
class ModalPopupDTO : public PopupBaseDTO {
public:
    ModalPopupDTO() { CanBePushedOverElementsOfTheSameType = true; }

    std::string Message;
    // Set by callers; no popup reads it.
    bool HasCloseButton = true;
};

} // namespace VIDazedize::UI::Managers::Popups
