#pragma once

#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"
#include "Scripts/PlatformCore/Managers/League/LevelTypeDescriptor.h"

namespace ZiBPlatform::UI::Popups {

// What opens the popup between two puzzles of a level; closing it fires
// "PlatformEvents.Game.Trigger_DifficultyIncreasePopupShown" with the power-ups carried into the next one.
class DifficultyIncreasedPopupDTO : public VIDazedize::UI::Managers::Popups::PopupBaseDTO {
public:
    int LevelID = 0;
    int PuzzleIndex = 0;
    ZiBPlatform::LevelTypeDescriptor LevelTypeDescriptor = ZiBPlatform::LevelTypeDescriptor::None;
};

} // namespace ZiBPlatform::UI::Popups
