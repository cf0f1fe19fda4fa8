#pragma once

#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"

#include <string>

namespace ZiBPlatform::CRM::Pachinko {

// What the out-of-balls popup opens with: the journey whose machine ran out of balls.
class PachinkoEventOverPopupDTO : public VIDazedize::UI::Managers::Popups::PopupBaseDTO {
public:
    std::string JourneyId;
};

} // namespace ZiBPlatform::CRM::Pachinko
