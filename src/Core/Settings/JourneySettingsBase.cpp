/*
 * Reads the journey's configuration address and its end-of-journey switch. A replacement address
 * should keep the default's form, a relative path with no leading slash.
 */
#include "Core/Settings/JourneySettingsBase.h"

namespace VIDazedize::Settings {

JourneySettingsBase::JourneySettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    CheckValidSetting<std::string>(settings, "JourneyConfigURL", JourneyConfigURL);
    CheckValidSetting(settings, "ClearPachinkoBallsWhenJourneyEnds", ClearPachinkoBallsWhenJourneyEnds);
}

} // namespace VIDazedize::Settings
