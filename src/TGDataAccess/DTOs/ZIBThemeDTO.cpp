/*
 * Takes the default levels from Models::Theme, so the two types cannot drift apart, and tells
 * whether a level or one of its puzzles is themed.
 */
#include "TGDataAccess/DTOs/ZIBThemeDTO.h"

#include "TGDataAccess/Helper/ThemeLevels.h"
#include "TGDataAccess/Models/Theme.h"

namespace TGDataAccess::DTOs {

using Helper::ThemeLevels;

std::vector<Models::LevelTypeDescriptor> ZIBThemeDTO::DefaultHardLevels() {
    return Models::Theme::DefaultHardLevels();
}

std::vector<int> ZIBThemeDTO::DefaultMultiplierLevels() {
    return Models::Theme::DefaultMultiplierLevels();
}

bool ZIBThemeDTO::IsLevelPuzzleThemed(int level, int puzzleIndex) const {
    const long long place = PlaceOf(level);
    if (puzzleIndex == -1) {
        return ThemeLevels::HasEntryForPlace(ThemedLevelPuzzles, place);
    }
    // Entries count puzzles from 1: index 0 at place 3 looks for 3 + 1 / 10 = 3.1.
    return ThemeLevels::HasEntryForPuzzle(ThemedLevelPuzzles, place, puzzleIndex + 1);
}

} // namespace TGDataAccess::DTOs

namespace TGDataAccess::DTOs {

JSON_DEFINE(ZIBThemeDTO)

} // namespace TGDataAccess::DTOs
