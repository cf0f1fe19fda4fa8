/*
 * Reads the daily mission switch and endpoints, then completes the state endpoint with its query.
 */
#include "Core/Settings/DailyMissionSettingsBase.h"

namespace VIDazedize::Settings {

DailyMissionSettingsBase::DailyMissionSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    CheckValidSetting(settings, "DailyMissionEnabled", DailyMissionEnabled);
    CheckValidSetting<std::string>(settings, "GetStateEndpoint", DailyMissionGetStateEndpoint);
    CheckValidSetting<std::string>(settings, "CollectEndpoint", DailyMissionCollectEndpoint);
    CheckValidSetting<std::string>(settings, "CollectMissionsEndpoint", DailyMissionCollectMissionsEndpoint);
    // Has to follow the read, which could otherwise overwrite the query. The default path ending
    // in /be/dm/state becomes /be/dm/state?setType=-1; the early return above skips this step.
    DailyMissionGetStateEndpoint += "?setType=-1";
}

} // namespace VIDazedize::Settings
