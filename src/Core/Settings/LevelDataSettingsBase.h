#pragma once

#include "Core/Settings/ManagerSettingsBase.h"

#include <string>

namespace VIDazedize::Settings {

// Level data and replay mode ("LevelDataSettings"). Endpoints are paths on the backend host.
class LevelDataSettingsBase : public ManagerSettingsBase {
public:
    // The level window's arithmetic stays far from overflow, and at least one level is kept ahead.
    static constexpr int MinMemoryLoadedLevelsCountLowest = 1;
    static constexpr int MinMemoryLoadedLevelsCountHighest = 50;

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
    // Reads the category; server values out of their range are clamped into it.
    explicit LevelDataSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "LevelDataSettings"; }
};

} // namespace VIDazedize::Settings
