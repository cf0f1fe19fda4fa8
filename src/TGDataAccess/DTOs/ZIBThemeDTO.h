#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Version.h"
#include "TGDataAccess/Helper/ThemeLevelOperations.h"
#include "TGDataAccess/Models/FeaturePrize.h"
#include "TGDataAccess/Models/LevelTypeDescriptor.h"

#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::DTOs {

// The backend's twin of Models::Theme, without the asset lookup keys, board offsets and grid colours. Same
// fields, defaults and level operations; only IsLevelPuzzleThemed counts its puzzle from 0.
struct ZIBThemeDTO : Helper::ThemeLevelOperations<ZIBThemeDTO> {
    std::string Id;
    std::string Key;
    std::string Name;
    std::string Description;
    bool IsActive = false;
    std::optional<::Platform::Version> MinVersion;
    std::optional<::Platform::Version> MaxVersion;
    std::string AssetPrefix;
    int LevelCount = 10;
    std::vector<Models::LevelTypeDescriptor> HardLevels = DefaultHardLevels();
    std::vector<int> MultiplierLevels = DefaultMultiplierLevels();
    std::optional<std::vector<int>> ThemedLevels;
    std::vector<float> ThemedLevelPuzzles;
    int Index = 0;
    std::optional<std::vector<Models::FeaturePrize>> PassportThemeEndPrizes;
    std::optional<std::vector<int>> PassportStampOrder;

    static std::vector<Models::LevelTypeDescriptor> DefaultHardLevels();
    static std::vector<int> DefaultMultiplierLevels();

    // With −1: an entry's integer part is the level's place. Otherwise: an entry is place + (puzzleIndex +
    // 1) / 10, without the integer-part test.
    bool IsLevelPuzzleThemed(int level, int puzzleIndex) const;

    JSON_RECORD(ZIBThemeDTO, Id, Key, Name, Description, IsActive, MinVersion, MaxVersion, AssetPrefix,
                LevelCount, HardLevels, MultiplierLevels, ThemedLevels, ThemedLevelPuzzles, Index,
                PassportThemeEndPrizes, PassportStampOrder)
};

} // namespace TGDataAccess::DTOs
