#pragma once

#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"

namespace ZiBPlatform::UI::Popups {

// What opens the level-complete popup ("LevelCompletePopup").
class LevelCompleteDto : public VIDazedize::UI::Managers::Popups::PopupBaseDTO {
public:
    int Level = 0;
    float TimeTaken = 0; // seconds
    bool PassportStampAwarded = false;
    // Pushed by the level editor: there is no level around the board.
    bool IsLevelEditorMode = false;
};

} // namespace ZiBPlatform::UI::Popups
