#pragma once

#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupType.h"

#include <string>

namespace ZiBPlatform::UI::Popups {

// What opens the booster purchase popup: the booster offered, the bus key it fires on purchase (with the
// correlation id), where in the level it is offered and how often it was used in this puzzle.
class BoosterPurchasePopupDTO : public VIDazedize::UI::Managers::Popups::PopupBaseDTO {
public:
    Managers::PowerupType PowerupType = Managers::PowerupType::None;
    std::string PurchaseEvent;
    int LevelID = 0;
    int PuzzleIndex = 0;
    int AmountUsedThisPuzzle = 0;
    // Ties the purchase to the booster's use in analytics.
    std::string CorrelationID;
};

} // namespace ZiBPlatform::UI::Popups
