/*
 * Carries one puzzle's data and its place in a level, with no logic of its own. The board stays an
 * unparsed string, so whoever needs it must parse it separately, and the JSON macro must list each
 * member that is to be stored.
 */
#pragma once

#include "Core/BE/Models/BaseModel.h"
#include "Platform/Runtime/Decimal.h"
#include "Scripts/PlatformCore/Managers/Models/ZIBApprovalStatus.h"

#include <string>

namespace ZiBPlatform::Managers::Models {

// One puzzle of a backend level record; `PuzzleData` is the board JSON as text.
struct ZIBPuzzleSettings : VIDazedize::BE::Models::BaseModelWithId {
    std::string PuzzleShareCode;
    int LevelNumber = 0;
    int InLevelIndex = 0;
    std::string PuzzleData;
    std::string PuzzleScreenshot;
    Platform::Decimal PuzzleDifficulty;
    std::string Name;
    int FormatVersion = 0;
    // A record built without this value keeps 120, not 0.
    int AllowedTime = 120;
    bool Themed = false;
    ZIBApprovalStatus ZIBPuzzleStatus = ZIBApprovalStatus::InDesign;

    JSON_FIELDS_DERIVED(ZIBPuzzleSettings, VIDazedize::BE::Models::BaseModelWithId, PuzzleShareCode,
                        LevelNumber, InLevelIndex, PuzzleData, PuzzleScreenshot, PuzzleDifficulty, Name,
                        FormatVersion, AllowedTime, Themed, ZIBPuzzleStatus)
};

} // namespace ZiBPlatform::Managers::Models
