#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Object.h"
#include "Platform/Runtime/Version.h"
#include "TGDataAccess/Helper/ThemeLevelOperations.h"
#include "TGDataAccess/Models/BaseModelWithId.h"
#include "TGDataAccess/Models/BoardImagePosition.h"
#include "TGDataAccess/Models/FeaturePrize.h"
#include "TGDataAccess/Models/LevelTypeDescriptor.h"

#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models {

// A travel theme (a city): a run of consecutive levels of the main sequence, with the kind of each, the
// themed puzzles that earn passport stamps, the prefix of its images and its passport page's prizes.
//
// The theme manager owns the list for the life of the process and hands out shared references; readers
// only read, except that the manager rewrites `Index` with the theme's place in its order and may exchange
// two themes' end prizes. Main thread only.
//
// JSON: an object whose members are the field names. Members that are absent keep the defaults below; lists
// without a default stay absent (no list), apart from `ThemedLevelPuzzles`, where no list and an empty one
// mean the same to every reader.
class Theme : public BaseModelWithId, public ::Platform::Object, public Helper::ThemeLevelOperations<Theme> {
public:
    std::string Key; // short lower-case city name without spaces ("london")
    std::string Name;
    std::string Description;
    bool IsActive = false;
    std::optional<::Platform::Version> MinVersion;
    std::optional<::Platform::Version> MaxVersion;
    std::string RoomBackgroundAssetLookupKey;
    std::string BoardFrameAssetLookupKey;
    std::string BoardBackgroundAssetLookupKey;
    std::optional<std::vector<BoardImagePosition>> BoardBackgroundOffsets;
    std::optional<std::vector<std::string>> GridColours;
    std::string AssetPrefix; // filled into the theme's image and stamp keys
    int LevelCount = 10;
    // The kind of each level in level order: entry 0 is the theme's first level.
    std::vector<LevelTypeDescriptor> HardLevels = DefaultHardLevels();
    // Places inside the theme (from 1) of the levels whose league points may be multiplied.
    std::vector<int> MultiplierLevels = DefaultMultiplierLevels();
    std::optional<std::vector<int>> ThemedLevels;
    // One entry per passport stamp: the integer part is the level's place in the theme (from 1), the first
    // decimal the puzzle's number in that level (from 1); a whole number marks the whole level.
    std::vector<float> ThemedLevelPuzzles;
    int Index = 0; // order of the theme
    std::optional<std::vector<FeaturePrize>> PassportThemeEndPrizes;
    std::optional<std::vector<int>> PassportStampOrder;

    static std::vector<LevelTypeDescriptor> DefaultHardLevels();
    static std::vector<int> DefaultMultiplierLevels();

    // The level operations come from ThemeLevelOperations: AbsoluteLevelNumbersInTheme (Index × LevelCount
    // + 1, LevelCount × (Index + 1)), IsLevelInTheme, GetInThemeLevelNumber, GetLevelDescriptor,
    // IsLevelRewardMultipliable, IsUserActualStartingTheme and IsDefaultGameStartingTheme.

    // True when an entry's integer part is the level's place; else, for a puzzle number other than −1, when
    // an entry is place + puzzle / 10.
    bool IsLevelPuzzleThemed(int level, int puzzle) const;

    JSON_RECORD_DERIVED(Theme, BaseModelWithId, Key, Name, Description, IsActive, MinVersion, MaxVersion,
                        RoomBackgroundAssetLookupKey, BoardFrameAssetLookupKey, BoardBackgroundAssetLookupKey,
                        BoardBackgroundOffsets, GridColours, AssetPrefix, LevelCount, HardLevels,
                        MultiplierLevels, ThemedLevels, ThemedLevelPuzzles, Index, PassportThemeEndPrizes,
                        PassportStampOrder)
};

} // namespace TGDataAccess::Models
