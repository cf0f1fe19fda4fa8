#pragma once

#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/ManagerSettingsBase.h"

#include <string>

namespace VIDazedize::Settings {

// Daily missions ("DailyMissionSettings"). When the category is present the state endpoint gets the
// "?setType=-1" query after the reads, whatever it holds then.
class DailyMissionSettingsBase : public ManagerSettingsBase {
public:
    bool DailyMissionEnabled = true;
    std::string DailyMissionGetStateEndpoint =
        BuildConfiguration::Current().BackendBaseAddress + "/be/dm/state";
    std::string DailyMissionCollectEndpoint =
        BuildConfiguration::Current().BackendBaseAddress + "/be/dm/claim";
    std::string DailyMissionCollectMissionsEndpoint =
        BuildConfiguration::Current().BackendBaseAddress + "/be/dm/claim/missions";

    DailyMissionSettingsBase() = default;
    explicit DailyMissionSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "DailyMissionSettings"; }
};

} // namespace VIDazedize::Settings
