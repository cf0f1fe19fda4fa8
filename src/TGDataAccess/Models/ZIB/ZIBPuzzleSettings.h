/*
 * Carries one puzzle with its board, difficulty, time limit and review state. ZIBLevelSettings
 * holds its puzzles through shared pointers, so a change to one is seen by every holder of that
 * pointer.
 */
#pragma once

#include "Platform/Runtime/Decimal.h"
#include "TGDataAccess/Models/BaseModelWithId.h"
#include "TGDataAccess/Models/ZIB/EffectNames.h"
#include "TGDataAccess/Models/ZIB/ZIBApprovalStatus.h"

#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models::ZIB {

// One puzzle of a level record; `PuzzleData` is the board JSON as text.
struct ZIBPuzzleSettings : BaseModelWithId {
    std::string PuzzleShareCode;
    // Levels count from 1 in ZIBLevelSettings, so the default 0 matches no level.
    int LevelNumber = 0;
    int InLevelIndex = 0;
    // Plain text to this record, so reading the record does not check the board inside it.
    std::string PuzzleData;
    std::string PuzzleScreenshot;
    ::Platform::Decimal PuzzleDifficulty;
    std::string Name;
    int FormatVersion = 0;
    int AllowedTime = 120; // seconds
    bool Themed = false;
    ZIBApprovalStatus ZIBPuzzleStatus = ZIBApprovalStatus::InDesign;
    std::optional<std::vector<EffectNames>> EnvModifiers;

    JSON_RECORD_DERIVED(ZIBPuzzleSettings, BaseModelWithId, PuzzleShareCode, LevelNumber, InLevelIndex,
                        PuzzleData, PuzzleScreenshot, PuzzleDifficulty, Name, FormatVersion, AllowedTime,
                        Themed, ZIBPuzzleStatus, EnvModifiers)
};

} // namespace TGDataAccess::Models::ZIB
