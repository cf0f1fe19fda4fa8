/*
 * Reads the tier switch and the two memory thresholds, in megabytes. With the defaults of 4000 and
 * 6000, a 5000 MB device is Medium and a 6000 MB one is High.
 */
#include "Core/Settings/DeviceRangeSettingsBase.h"

namespace VIDazedize::Settings {

DeviceRangeSettingsBase::DeviceRangeSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    CheckValidSetting(settings, "DeviceRangeEnabled", DeviceRangeEnabled);
    CheckValidSetting(settings, "AndroidLowMemoryThreshold", AndroidLowMemoryThreshold);
    CheckValidSetting(settings, "AndroidMediumMemoryThreshold", AndroidMediumMemoryThreshold);
}

} // namespace VIDazedize::Settings
