#pragma once

#include "TGDataAccess/Helper/ThemeLevels.h"

#include <string>
#include <utility>

namespace TGDataAccess::Helper {

// The level operations a theme record offers on its own fields (`Key`, `Index`, `LevelCount`,
// `HardLevels`, `MultiplierLevels`), shared by the client's record and the backend's twin. See ThemeLevels
// for the arithmetic and its errors.
template <class Record>
class ThemeLevelOperations {
public:
    std::pair<int, int> AbsoluteLevelNumbersInTheme() const {
        return ThemeLevels::AbsoluteLevelNumbers(Self().Index, Self().LevelCount);
    }
    bool IsLevelInTheme(int levelNumber) const {
        return ThemeLevels::IsLevelInTheme(Self().Index, Self().LevelCount, levelNumber);
    }
    int GetInThemeLevelNumber(int levelNumber) const {
        return ThemeLevels::InThemeLevelNumber(Self().Index, Self().LevelCount, levelNumber);
    }
    // The kind of the level; Platform::ArgumentOutOfRangeException when `HardLevels` has no entry for it.
    auto GetLevelDescriptor(int level) const {
        return ThemeLevels::LevelDescriptor(Self().Index, Self().LevelCount, Self().HardLevels, level);
    }
    bool IsLevelRewardMultipliable(int level) const {
        return ThemeLevels::IsLevelRewardMultipliable(Self().Index, Self().LevelCount,
                                                      Self().MultiplierLevels, level);
    }
    bool IsUserActualStartingTheme(const std::string& startingTheme) const {
        return ThemeLevels::IsUserActualStartingTheme(Self().Key, Self().Index, startingTheme);
    }
    bool IsDefaultGameStartingTheme(const std::string& startingTheme) const {
        return ThemeLevels::IsDefaultGameStartingTheme(Self().Key, Self().Index, startingTheme);
    }

protected:
    // The place inside the theme (from 1) of a level, in 64 bits.
    long long PlaceOf(int level) const { return ThemeLevels::Place(Self().Index, Self().LevelCount, level); }

private:
    const Record& Self() const { return static_cast<const Record&>(*this); }
};

} // namespace TGDataAccess::Helper
