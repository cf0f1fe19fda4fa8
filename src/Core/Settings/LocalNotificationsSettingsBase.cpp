/*
 * Replaces the default endpoint with the server's text when the category and key are present.
 * Empty text counts as present and replaces it too.
 */
#include "Core/Settings/LocalNotificationsSettingsBase.h"

namespace VIDazedize::Settings {

LocalNotificationsSettingsBase::LocalNotificationsSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    ReadText(settings, "GetLocalNotificationsEndpoint", GetLocalNotificationsEndpoint);
}

} // namespace VIDazedize::Settings
