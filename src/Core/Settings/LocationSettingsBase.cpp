/*
 * Takes the geocoding address template from the server unchanged; its placeholders are not
 * checked, so a replacement must keep their numbering.
 */
#include "Core/Settings/LocationSettingsBase.h"

namespace VIDazedize::Settings {

LocationSettingsBase::LocationSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    ReadText(settings, "GoogleGeocodingURL", GoogleGeocodingURL);
}

} // namespace VIDazedize::Settings
