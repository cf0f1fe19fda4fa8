#pragma once

#include "Core/Settings/ManagerSettingsBase.h"

#include <string>

namespace VIDazedize::Settings {

// Level data and replay mode ("LevelDataSettings"). Endpoints are paths on the backend host.
class LevelDataSettingsBase : public ManagerSettingsBase {
public:
    bool IsCloudLevelDataEnabled = true;
    int LevelDataCount = 90;
    int MinMemoryLoadedLevelsCount = 3;
    std::string GetLevelSettingsEndpoint = "/be/zib/levelsettings";
    bool IsLevelReplayModeEnabled = true;
    bool KeepCurrentLevelOnReplayMode = true;
    int ReplayModeStartLevel = 11;
    std::string OverrideStartTheme;
    std::string LiveOpLevelsSettingsURL = "/be/zib/levelsettings/liveops?ids=";
    std::string LiveOpPuzzleStatsURL = "/be/zib/puzzlesettings/stats?ids=";

    LevelDataSettingsBase() = default;
    explicit LevelDataSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "LevelDataSettings"; }
};

} // namespace VIDazedize::Settings
