/*
 * Overrides the level data defaults with the server's values, key by key. It uses the typed read
 * throughout, so a missing key or unreadable text keeps the default, while empty text gives the
 * type's empty value.
 */
#include "Core/Settings/LevelDataSettingsBase.h"

#include <algorithm>

namespace VIDazedize::Settings {

LevelDataSettingsBase::LevelDataSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    CheckValidSetting(settings, "IsCloudLevelDataEnabled", IsCloudLevelDataEnabled);
    CheckValidSetting(settings, "LevelDataCount", LevelDataCount);
    CheckValidSetting(settings, "MinMemoryLoadedLevelsCount", MinMemoryLoadedLevelsCount);
    // The clamp must follow the read, since the server may send any int: 0, or empty text read as
    // 0, becomes 1, and 80 becomes 50. The default of 3 passes unchanged.
    MinMemoryLoadedLevelsCount = std::clamp(MinMemoryLoadedLevelsCount, MinMemoryLoadedLevelsCountLowest,
                                            MinMemoryLoadedLevelsCountHighest);
    CheckValidSetting<std::string>(settings, "GetLevelSettingsEndpoint", GetLevelSettingsEndpoint);
    CheckValidSetting(settings, "IsLevelReplayModeEnabled", IsLevelReplayModeEnabled);
    CheckValidSetting(settings, "KeepCurrentLevelOnReplayMode", KeepCurrentLevelOnReplayMode);
    CheckValidSetting(settings, "ReplayModeStartLevel", ReplayModeStartLevel);
    CheckValidSetting<std::string>(settings, "OverrideStartTheme", OverrideStartTheme);
    CheckValidSetting<std::string>(settings, "LiveOpLevelsSettingsURL", LiveOpLevelsSettingsURL);
    CheckValidSetting<std::string>(settings, "LiveOpPuzzleStatsURL", LiveOpPuzzleStatsURL);
}

} // namespace VIDazedize::Settings
