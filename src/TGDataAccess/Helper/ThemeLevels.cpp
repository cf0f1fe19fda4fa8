/*
 * Turns a theme's index and level count into absolute level numbers and back. First gives the
 * theme's starting level and Place measures a level from it; the range test, the kind lookup and
 * the multiplier test all build on these two. Sums stay in 64 bits until Narrow brings a result
 * back to int. The functions keep no state, and levelCount is taken as given, without a check.
 */
#include "TGDataAccess/Helper/ThemeLevels.h"

#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/RangeExceptions.h"
#include "Platform/Runtime/Text.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace TGDataAccess::Helper {

namespace {

// The gate from 64-bit sums to int: a value outside the int range throws before the cast could
// change it.
int Narrow(long long value) {
    if (value < INT_MIN || value > INT_MAX) {
        throw ::Platform::OverflowException("A theme's level number does not fit a 32-bit integer.");
    }
    return static_cast<int>(value);
}

// Index 2 with 20 levels gives 2 * 20 + 1 = 41. The cast comes before the product, so two large
// ints cannot overflow it.
long long First(int index, int levelCount) {
    return static_cast<long long>(index) * levelCount + 1;
}

} // namespace

std::pair<int, int> ThemeLevels::AbsoluteLevelNumbers(int index, int levelCount) {
    // Index 2 with 20 levels gives 41 to 60. The 1LL widens index + 1, which would overflow an int
    // at INT_MAX.
    return {Narrow(First(index, levelCount)), Narrow(static_cast<long long>(levelCount) * (index + 1LL))};
}

bool ThemeLevels::IsLevelInTheme(int index, int levelCount, int levelNumber) {
    // Both ends are narrowed first, so a theme whose range does not fit an int throws here
    // whatever level is asked about. With levelCount 0 the range is 1 to 0 for index 0, and no
    // level is inside.
    const auto [first, last] = AbsoluteLevelNumbers(index, levelCount);
    return first <= levelNumber && levelNumber <= last;
}

// Level 45 in a theme starting at 41 has place 5. Nothing is clamped: level 40 gives 0, and levels
// past the theme's end give places above levelCount.
long long ThemeLevels::Place(int index, int levelCount, int level) {
    return level - First(index, levelCount) + 1;
}

int ThemeLevels::InThemeLevelNumber(int index, int levelCount, int levelNumber) {
    return Narrow(Place(index, levelCount, levelNumber));
}

Models::LevelTypeDescriptor
ThemeLevels::LevelDescriptor(int index, int levelCount, const std::vector<Models::LevelTypeDescriptor>& kinds,
                             int level) {
    // Places count from 1 and the list from 0, so place 5 reads kinds[4].
    const long long position = Place(index, levelCount, level) - 1;
    // The bound is the length of the list, not levelCount. The test for a negative position must
    // come before the cast to size_t, which would turn it into a huge index.
    if (position < 0 || position >= static_cast<long long>(kinds.size())) {
        throw ::Platform::ArgumentOutOfRangeException(
            "level", "Level " + std::to_string(level) + " is not one of the theme's " +
                         std::to_string(kinds.size()) + " level kinds.");
    }
    return kinds[static_cast<size_t>(position)];
}

bool ThemeLevels::IsLevelRewardMultipliable(int index, int levelCount,
                                            const std::vector<int>& multiplierLevels, int level) {
    // The entries are places inside the theme, not absolute levels: level 45 of a theme starting
    // at 41 is matched by the entry 5.
    const long long place = Place(index, levelCount, level);
    return std::any_of(multiplierLevels.begin(), multiplierLevels.end(),
                       [place](int entry) { return entry == place; });
}

bool ThemeLevels::HasEntryForPlace(const std::vector<float>& themedLevelPuzzles, long long place) {
    // Compared as doubles: an entry beyond the int range (or not finite) never converts to an integer.
    const auto wanted = static_cast<double>(place);
    // Entry 5.3 truncates to 5 and so counts for place 5. A NaN entry equals nothing.
    return std::any_of(themedLevelPuzzles.begin(), themedLevelPuzzles.end(),
                       [wanted](float entry) { return std::trunc(static_cast<double>(entry)) == wanted; });
}

bool ThemeLevels::HasEntryForPuzzle(const std::vector<float>& themedLevelPuzzles, long long place,
                                    int puzzleNumber) {
    // Place 5 with puzzle 3 gives 5.3. The comparison is exact, so the sum has to be a float too:
    // 5.3 worked in double differs from the stored float and would not be equal.
    const float wanted = static_cast<float>(place) + static_cast<float>(puzzleNumber) / 10.0f;
    return std::any_of(themedLevelPuzzles.begin(), themedLevelPuzzles.end(),
                       [wanted](float entry) { return entry == wanted; });
}

bool ThemeLevels::IsUserActualStartingTheme(std::string_view key, int index, std::string_view startingTheme) {
    // The theme at index 0 gives false even when its key matches; that case belongs to
    // IsDefaultGameStartingTheme.
    return Platform::Text::EqualsIgnoreCase(key, startingTheme) && index != 0;
}

bool ThemeLevels::IsDefaultGameStartingTheme(std::string_view key, int index,
                                             std::string_view startingTheme) {
    // Trim serves only to detect a blank request. A request with text in it is compared as it
    // came, surrounding spaces included.
    const std::string_view wanted =
        Platform::Text::Trim(startingTheme).empty() ? DefaultStartingThemeKey : startingTheme;
    return Platform::Text::EqualsIgnoreCase(key, wanted) && index == 0;
}

} // namespace TGDataAccess::Helper
