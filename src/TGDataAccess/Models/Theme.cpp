/*
 * Gives a theme its default level lists and answers whether a puzzle is themed. The lookup turns
 * the level into its place in the theme, then searches ThemedLevelPuzzles. Both defaults are built
 * for ten levels, matching LevelCount's default.
 */
#include "TGDataAccess/Models/Theme.h"

#include "TGDataAccess/Helper/ThemeLevels.h"

namespace TGDataAccess::Models {

using Helper::ThemeLevels;

std::vector<LevelTypeDescriptor> Theme::DefaultHardLevels() {
    using enum LevelTypeDescriptor;
    return {None, Themed, None, Themed, None, Travel, None, Hard, None, Boss};
}

std::vector<int> Theme::DefaultMultiplierLevels() {
    return {2, 4, 6, 8, 10};
}

bool Theme::IsLevelPuzzleThemed(int level, int puzzle) const {
    const long long place = PlaceOf(level);
    if (ThemeLevels::HasEntryForPlace(ThemedLevelPuzzles, place)) {
        return true;
    }
    // Puzzle −1 stops at the place check above.
    return puzzle != -1 && ThemeLevels::HasEntryForPuzzle(ThemedLevelPuzzles, place, puzzle);
}

} // namespace TGDataAccess::Models

namespace TGDataAccess::Models {

JSON_DEFINE(Theme)

} // namespace TGDataAccess::Models
