/*
 * Fills the popup settings from their server category and leaves the initial values when that
 * category is absent.
 */
#include "Core/Settings/PopupsManagerSettingsBase.h"

namespace VIDazedize::Settings {

PopupsManagerSettingsBase::PopupsManagerSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    ReadText(settings, "GetPopupServiceEndpointV2", GetPopupServiceEndpoint);
    std::string text;
    // A text that does not parse, such as "soon", ends as the minimum date, whatever the failed
    // attempt left in the field.
    if (CheckValidSetting(settings, "ForceRefreshPopupCacheDate", &text) &&
        !Platform::DateTime::TryParse(text, ForceRefreshPopupCacheDate)) {
        ForceRefreshPopupCacheDate = Platform::DateTime::MinValue;
    }
}

} // namespace VIDazedize::Settings
