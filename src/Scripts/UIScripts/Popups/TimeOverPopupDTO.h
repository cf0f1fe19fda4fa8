#pragma once

#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupType.h"

#include <string>

namespace ZiBPlatform::UI::Popups {

// What opens the time-over popup when a puzzle's countdown ends.
class TimeOverPopupDTO : public VIDazedize::UI::Managers::Popups::PopupBaseDTO {
public:
    int LevelID = 0;
    int PuzzleIndex = 0;
    // Time-ups in this puzzle, this one included.
    int TimesShownThisPuzzle = 1;
    Managers::PowerupType PowerupType = Managers::PowerupType::None;
    std::string PurchaseEvent;
};

} // namespace ZiBPlatform::UI::Popups
