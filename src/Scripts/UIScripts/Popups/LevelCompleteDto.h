#pragma once

#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"

namespace ZiBPlatform::UI::Popups {

// What opens the level-complete popup ("LevelCompletePopup") when a travel level (or an editor board)
// has been cleared.
class LevelCompleteDto : public VIDazedize::UI::Managers::Popups::PopupBaseDTO {
public:
    int Level = 0;
    float TimeTaken = 0; // seconds
    bool PassportStampAwarded = false;
    bool IsLevelEditorMode = false;
};

} // namespace ZiBPlatform::UI::Popups
