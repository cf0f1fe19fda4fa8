#pragma once

#include "Core/Managers/UI/PopupDTOs/ModalPopupDTO.h"

#include <string>
#include <vector>

namespace VIDazedize::UI::Managers::Popups {

// The data of the loader popup ("LoaderPopup").
class LoadingPopupDTO : public ModalPopupDTO {
public:
    // Bus keys on which the loader closes itself.
    std::vector<std::string> CloseEventNames;
    // The caption (Message) and the "..." after it, each shown and animated or not.
    bool ShowText = false;
    bool AnimateText = false;
    bool ShowEllipses = false;
    bool AnimateEllipses = false;
};

} // namespace VIDazedize::UI::Managers::Popups
