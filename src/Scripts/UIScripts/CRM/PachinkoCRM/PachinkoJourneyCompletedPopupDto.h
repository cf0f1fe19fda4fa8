#pragma once

#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"
#include "TGDataAccess/Models/JourneyMode/Journey.h"

#include <memory>

namespace ZiBPlatform::CRM::Pachinko {

// What the journey-completed popup opens with: the journey whose last level was just won.
class PachinkoJourneyCompletedPopupDto : public VIDazedize::UI::Managers::Popups::PopupBaseDTO {
public:
    std::shared_ptr<TGDataAccess::Models::JourneyMode::Journey> JourneyData;
};

} // namespace ZiBPlatform::CRM::Pachinko
