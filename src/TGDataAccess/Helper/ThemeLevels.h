#pragma once

#include "TGDataAccess/Models/LevelTypeDescriptor.h"

#include <string_view>
#include <utility>
#include <vector>

namespace TGDataAccess::Helper {

// The level arithmetic a theme record does on its own fields, shared by the client's record and the
// backend's twin. "First" and "last" are absolute level numbers of the main sequence (from 1); a theme at
// `index` with `levelCount` levels covers first = index × levelCount + 1 to last = levelCount × (index + 1).
//
// Worked in 64 bits: a number that does not fit a 32-bit int raises Platform::OverflowException instead of
// wrapping.
class ThemeLevels {
public:
    static constexpr std::string_view DefaultStartingThemeKey = "london";

    static std::pair<int, int> AbsoluteLevelNumbers(int index, int levelCount);
    static bool IsLevelInTheme(int index, int levelCount, int levelNumber);
    // levelNumber − first + 1: the level's place inside the theme, from 1.
    static int InThemeLevelNumber(int index, int levelCount, int levelNumber);
    // The kind at the level's place; Platform::ArgumentOutOfRangeException when the list has no entry there.
    static Models::LevelTypeDescriptor LevelDescriptor(int index, int levelCount,
                                                       const std::vector<Models::LevelTypeDescriptor>& kinds,
                                                       int level);
    static bool IsLevelRewardMultipliable(int index, int levelCount, const std::vector<int>& multiplierLevels,
                                          int level);

    // Some entry truncated toward zero is the place (from 1) inside the theme.
    static bool HasEntryForPlace(const std::vector<float>& themedLevelPuzzles, long long place);
    // Some entry equals place + puzzleNumber / 10, worked in single precision as the entries are.
    static bool HasEntryForPuzzle(const std::vector<float>& themedLevelPuzzles, long long place,
                                  int puzzleNumber);

    // The key names the requested start theme (ASCII letters compared without case) and the theme is not
    // the first of the order.
    static bool IsUserActualStartingTheme(std::string_view key, int index, std::string_view startingTheme);
    // The key names the requested start theme, or "london" when none is requested (empty or white space),
    // and the theme is the first of the order.
    static bool IsDefaultGameStartingTheme(std::string_view key, int index, std::string_view startingTheme);

    // The place inside the theme (from 1) of a level, in 64 bits.
    static long long Place(int index, int levelCount, int level);
};

} // namespace TGDataAccess::Helper
