#pragma once

#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"
#include "TGDataAccess/Models/LevelTypeDescriptor.h"

namespace ZiBPlatform::UI::Popups {

// What opens the popup between two puzzles of a level; closing it fires
// "PlatformEvents.Game.Trigger_DifficultyIncreasePopupShown" with the power-ups carried into the next one.
class DifficultyIncreasedPopupDTO : public VIDazedize::UI::Managers::Popups::PopupBaseDTO {
public:
    int LevelID = 0;
    int PuzzleIndex = 0;
    TGDataAccess::Models::LevelTypeDescriptor LevelTypeDescriptor =
        TGDataAccess::Models::LevelTypeDescriptor::None;
};

} // namespace ZiBPlatform::UI::Popups
